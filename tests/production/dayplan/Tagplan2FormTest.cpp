// The day plans per project and `montschicht` windows offscreen: opened, edited, saved and
// reopened; the dialog's refusal without a worker and its rows; pictures under Xvfb on request.
#include "production/dayplan/forms/MontschichtDialog.h"
#include "production/dayplan/forms/Tagplan2Form.h"
#include "production/forms/Werkerbaum.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/production/planning/Zeitmodell.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace mivo::test {
namespace {

namespace dpf = production::dayplan::forms;

class Tagplan2Formular : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"maschinen", "kapagrp", "persontätig", "kapaman", "bundesland", "bundesland_person", "arbeitszeit",
                                 "arbeitszeitdetails", "zmodell", "schicht", "aufgaben", "kostst", "arbeitszeitist", "uiconfig", "formsize",
                                 "columnsort"});
        // The time services are set globally. The previous ones are kept in `alt` and put back in
        // `TearDown`; otherwise the fixed model would leak into later tests.
        alt = time::zeitDienste();
        time::setZeitDienste(festesModell(alt));
        // Both workers start on model 1, so choosing the late shift, model 2, is a real change.
        db->exec(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nart, per_nazeid) VALUES (?, ?, ?, 0, ?), (?, ?, ?, 0, ?)"),
                 {kWerker, s("Huber"), s("Jan"), 1, 21, s("Kaya"), s("Ali"), 1});
        insert("arbeitszeit", "aze_nid", {{s("aze_nid"), 1}, {s("aze_cbez"), s("Normal")}});
        insert("arbeitszeit", "aze_nid", {{s("aze_nid"), 2}, {s("aze_cbez"), s("Spätschicht")}});
    }
    void TearDown() override {
        time::setZeitDienste(alt);
        WochenplanTenant::TearDown();
    }
    time::ZeitDienste alt;
    ui::FormSetup setup(const char* name) { return ui::FormSetup{db.get(), nullptr, s(name), 41}; }
    // A date typed as its digits, day first, section after section, then left with Tab.
    static void datumTippen(QDateEdit* box, const char* ziffern) {
        // A failed assertion ends just this helper, not the test calling it, so the caller checks
        // the date again afterwards.
        ASSERT_TRUE(fokussieren(box));
        tasten(box, s(ziffern));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_P(Tagplan2Formular, ProjectDayPlanIsEditedSavedAndReopenedWithItsShift) {
    const qint64 auf = auftrag();
    // The filter is read from the shared context when the form opens, so it has to be set first.
    // It gives the new plan its worker and its date.
    frame::appContext().nav.akt_cfilter = s("tag_nperid1=11 and tag_dfert=DATE(2026,1,12)");
    auto f = std::make_unique<dpf::Tagplan2Form>(setup("tagplan2"), 0, auf);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->windowTitle(), s("Auftrag A-100"));
    // Hours are typed with a decimal comma and shown as minutes: 7.5 x 60 = 450.
    tippen(f->gesamtStd, s("7,5"));
    EXPECT_EQ(f->gesamt->text(), s("450,00"));
    f->schicht->setCurrentIndex(f->schicht->findText(s("Spätschicht")));
    // Qt sends `activated` for a choice by the user, not for `setCurrentIndex`, so the signal is
    // emitted by hand to make the form react.
    emit f->schicht->activated(f->schicht->currentIndex());
    f->montage->setChecked(true);
    ASSERT_TRUE(f->okClick());
    // The key of the saved plan is left in the shared context.
    const qint64 id = frame::appContext().nav.akt_nid;
    EXPECT_DOUBLE_EQ(field("tagplan", "tag_nsoll", "tag_nid", id).toDouble(), 450);
    EXPECT_TRUE(field("tagplan", "tag_lmont", "tag_nid", id).toBool());
    // Cleared, so that what the reopened form shows can come from the stored row alone.
    frame::appContext().nav.akt_cfilter.clear();
    auto wieder = std::make_unique<dpf::Tagplan2Form>(setup("tagplan2"), id, 0);
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->schicht->currentText(), s("Spätschicht"));
    EXPECT_TRUE(wieder->montage->isChecked());
    // The date was never typed; it came from the filter and was saved with the plan.
    EXPECT_EQ(wieder->fertigungstermin->text(), s("12.01.2026"));
    ASSERT_EQ(wieder->last->rowCount(), 1);
    EXPECT_EQ(wieder->last->item(0, 0)->text(), s("Huber, Jan"));
}

TEST_P(Tagplan2Formular, MontschichtRefusesWithoutAWorkerAndPlansTheTicked) {
    auto d = std::make_unique<dpf::MontschichtDialog>(setup("montschicht"));
    datumTippen(d->datum, "12012026");
    ASSERT_EQ(d->datum->date(), QDate(2026, 1, 12));
    // The date is already valid, so the missing worker is the one reason left to refuse.
    EXPECT_FALSE(d->okClick());
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Sie haben keinen Werker gewählt")});
    // The tree addresses a worker by an underscore and the person key, here 21.
    ASSERT_TRUE(d->werker->ankreuzen(s("_21"), true));
    d->schichtdienst->setChecked(true);
    EXPECT_TRUE(d->okClick());
    EXPECT_EQ(messages.shownTexts().last(), s("1  eingeplant"));
    // The flag is passed as a bound value, so the same statement serves the different engines.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan WHERE tag_nperid1 = 21 AND tag_lschicht = ?"), {true}), 1);
}

// Pictures (MIVO_SHOT_TAGPLAN2 names the file stem; under Xvfb).
TEST_P(Tagplan2Formular, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_SHOT_TAGPLAN2");
    // Limited to SQLite, so that one run over several engines takes the picture once and does not
    // overwrite it.
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auf = auftrag();
    // A plan of the other worker on the same order and day, so the form has existing work to show
    // beside the new entry.
    insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_dfert"), QDate(2026, 1, 12)}, {s("tag_nperid1"), 21}, {s("tag_nsoll2"), 300}});
    frame::appContext().nav.akt_cfilter = s("tag_nperid1=11 and tag_dfert=DATE(2026,1,12)");
    auto f = std::make_unique<dpf::Tagplan2Form>(setup("tagplan2"), 0, auf);
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->resize(1100, 700);
    f->show();
    bildschirmfoto(stamm + s("_tagplan2.png"));
    // Both windows are placed at 0,0, so the first is hidden before the second is photographed.
    f->hide();
    auto d = std::make_unique<dpf::MontschichtDialog>(setup("montschicht"));
    d->move(0, 0);
    d->resize(420, 420);
    d->show();
    bildschirmfoto(stamm + s("_montschicht.png"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagplan2Formular, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
