// The day-plan entry's window offscreen: opened for a new plan, edited, saved and reopened, the
// refused quantity, and its load grids; a picture under Xvfb on request.
#include "production/dayplan/forms/TagplanForm.h"
#include "platform/db/Cursor.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/production/planning/Zeitmodell.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace dpf = production::dayplan::forms;

class TagplanFormular : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"maschinen", "zwerte", "zpositionen", "kapagrp", "persontätig", "kapaman", "bundesland", "bundesland_person",
                                 "arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht", "aufgaben", "kostst", "arbeitszeitist", "uiconfig",
                                 "formsize", "columnsort"});
        // The previous time services are kept for `TearDown`, because the setting is global and
        // would otherwise outlast this test.
        alt = time::zeitDienste();
        time::setZeitDienste(festesModell(alt));
        // An 8-hour model makes a day of 480 minutes, the base of the load percentage checked
        // below.
        db->exec(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nart, per_nazeid) VALUES (?, ?, ?, 0, ?)"),
                 {kWerker, s("Huber"), s("Jan"), modell(8)});
    }
    void TearDown() override {
        time::setZeitDienste(alt);
        WochenplanTenant::TearDown();
    }
    time::ZeitDienste alt;
    Nachschlagetypen typen;

public:
    std::unique_ptr<dpf::TagplanForm> form(production::dayplan::Tagplanform::Aufruf a) {
        return std::make_unique<dpf::TagplanForm>(ui::FormSetup{db.get(), nullptr, s("tagplan"), 41}, a);
    }
    template <class W>
    W* teil(QWidget& f, const QString& name) {
        // Finds a child by type and object name; the result is null when there is none, so the
        // caller has to check it.
        return f.findChild<W*>(name);
    }
    // A failed assertion here leaves this helper but not the test that calls it.
    void eingeben(QWidget& f, const char* name, const QString& text) {
        auto* e = teil<QLineEdit>(f, s(name));
        ASSERT_NE(e, nullptr) << name;
        tippen(e, text);
    }
};

TEST_P(TagplanFormular, NewPlanIsEditedSavedAndReopenedWithItsLoad) {
    const qint64 auf = auftrag();
    const qint64 adt = pos(auf, "10");
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Aufträge")}, {s("kat_ntyp"), 11}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), auf}, {s("akt_nstatus"), 11}});
    // Target time of 3 per piece and 20 for setting up; the total of the form is worked out from
    // these two.
    const qint64 sol = insert("sollzeit", "sol_nid", {{s("sol_nadtid"), adt}, {s("sol_nte"), 3}, {s("sol_ntr"), 20}, {s("sol_nmenge"), 1}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("MONT")}, {s("arb_lmontage"), true}});
    const qint64 g = gruppe("Montage");
    // The new plan takes its date and its worker from this filter, so it is set before the form
    // opens.
    frame::appContext().nav.akt_cfilter = s("tag_dfert=DATE(2026,1,12) and tag_nperid1=11");
    auto f = form({0, 0, schritt, 30, sol, adt, {}});
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->windowTitle(), s("Auftrag A-100"));
    // Zero is refused with a message on entry, before any saving; the field then accepts 10.
    eingeben(*f, "tag_nmenge", s("0"));
    EXPECT_EQ(messages.shownTexts().last(), s(production::dayplan::kMengeFehlt));
    eingeben(*f, "tag_nmenge", s("10"));
    // 20 + 10 x 3 = 50 minutes.
    EXPECT_EQ(f->gesamt->text(), s("50,00"));
    tippen(f->jeWerker, s("50"));
    tippen(f->startzeit, s("07:30"));
    f->qsKontrolle->setChecked(true);
    // The work step is shown, not typed; "Ansehen" still opens it.
    EXPECT_EQ(f->arbeitsschritt->textBox()->text().trimmed(), s("MONT"));
    EXPECT_TRUE(f->arbeitsschritt->textBox()->isReadOnly());
    EXPECT_TRUE(f->arbeitsschritt->openButton()->isEnabled());
    EXPECT_TRUE(f->montage->isChecked());  // an assembly step
    // The beginning of the name is enough to select the group "Montage".
    tippen(f->gruppe->textBox(), s("Mont"));
    EXPECT_EQ(f->gruppe->gruppe(), g);
    // The delivery date and the fixed flag are entered here but belong to the order position, so
    // they are checked in `auftragdetail` below and not in the day plan.
    tippen(f->lieferdatum, s("30.01.2026"));
    f->fix->setChecked(true);
    ASSERT_TRUE(f->okClick());
    const qint64 id = frame::appContext().nav.akt_nid;
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(field("tagplan", "tag_nsoll", "tag_nid", id).toDouble(), 50);
    EXPECT_TRUE(field("tagplan", "tag_lqs", "tag_nid", id).toBool());
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", id), QDate(2026, 1, 12));
    EXPECT_EQ(field("tagplan", "tag_nfgrid", "tag_nid", id).toLongLong(), g);
    EXPECT_TRUE(field("tagplan", "tag_lmont", "tag_nid", id).toBool());
    EXPECT_EQ(datum("auftragdetail", "adt_dldate", "adt_nid", adt), QDate(2026, 1, 30));
    EXPECT_TRUE(field("auftragdetail", "adt_lfix", "adt_nid", adt).toBool());
    // The form was opened without a week plan; saving linked one, for ISO week 3, in which 12
    // January 2026 falls.
    const qint64 wp = field("tagplan", "tag_nplaid", "tag_nid", id).toLongLong();
    EXPECT_EQ(field("planung", "pla_nkw", "pla_nid", wp).toInt(), 3);

    // Emptied so that the reopened form cannot fill its fields from the filter.
    frame::appContext().nav.akt_cfilter.clear();
    auto wieder = form({id, 0, 0, 0, 0, 0, {}});
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->startzeit->text(), s("07:30"));
    EXPECT_TRUE(wieder->qsKontrolle->isChecked());
    EXPECT_EQ(wieder->woche->text(), s("KW 3/2026"));
    // One line for the worker who is planned on that day; the plan just saved is the sole source
    // of the load.
    ASSERT_EQ(wieder->last->rowCount(), 1);
    EXPECT_EQ(wieder->last->item(0, 0)->text(), s("Huber, Jan"));
    // The leading blanks are part of the cell's text, so a comparison without them would fail.
    EXPECT_EQ(wieder->last->item(0, 3)->text(), s("  10.42 %"));  // 50 of 480 minutes
    EXPECT_EQ(wieder->plaene->rowCount(), 1);
    // The entry for Monday is the first; it is red because the plan's day, 12 January 2026, is
    // one.
    EXPECT_EQ(wieder->tage[0]->styleSheet().contains(s("red")), true);  // a Monday
}

// A picture of the form (MIVO_SHOT_TAGPLAN names the file; under Xvfb).
TEST_P(TagplanFormular, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_TAGPLAN");
    // Bound to one engine so that the picture is taken once, not again for each database.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auf = auftrag();
    const qint64 adt = pos(auf, "10");
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Aufträge")}, {s("kat_ntyp"), 11}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), auf}, {s("akt_nstatus"), 11}});
    const qint64 sol = insert("sollzeit", "sol_nid", {{s("sol_nadtid"), adt}, {s("sol_nte"), 3}, {s("sol_ntr"), 20}, {s("sol_nmenge"), 1}});
    // 540 minutes on a 480-minute day, so the picture shows an overloaded worker.
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_dfert"), QDate(2026, 1, 12)}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 540}});
    frame::appContext().nav.akt_cfilter = s("tag_dfert=DATE(2026,1,12)");
    // Opened on a plan of week 3, unlike the test above, which starts without one.
    auto f = form({0, plan(adt, 3, 2026, 0, 10), 0, 50, sol, adt, {}});
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->resize(1500, 760);
    f->show();
    bildschirmfoto(datei);
    // The new plan is not saved, so its pending changes are dropped before the form is destroyed.
    f->session().revertAll();
}

INSTANTIATE_TEST_SUITE_P(Engines, TagplanFormular, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
