// What the day-plan entry and the day plans per project do alike: a delivery date that is no
// date stops OK with nothing written; the five ticks are written as clicked; OK names the plan
// for the list and asks it and the tree to refresh; "Abbrechen" after a change asks first, and
// a "No" keeps the form with its edits.
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "production/dayplan/forms/Tagplan2Form.h"
#include "production/dayplan/forms/TagplanForm.h"
#include "tests/production/planning/Zeitmodell.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace mivo::test {
namespace {

namespace dpf = production::dayplan::forms;

class TagplanMasken : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"maschinen", "zwerte", "zpositionen", "kapagrp", "persontätig", "kapaman", "bundesland",
                                 "bundesland_person", "arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht", "aufgaben", "kostst",
                                 "arbeitszeitist", "uiconfig", "formsize", "columnsort"});
        alt = time::zeitDienste();
        time::setZeitDienste(festesModell(alt));
        db->exec(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nart, per_nazeid) VALUES (?, ?, ?, 0, ?)"),
                 {kWerker, s("Huber"), s("Jan"), modell(8)});
        frame::appContext().nav.akt_cfilter = s("tag_dfert=DATE(2026,1,12) and tag_nperid1=11");
    }
    void TearDown() override {
        frame::appContext().nav.akt_cfilter.clear();
        time::setZeitDienste(alt);
        WochenplanTenant::TearDown();
    }
    time::ZeitDienste alt;
    Nachschlagetypen typen;

public:
    // One of the two forms, opened on a new plan, with what the cases press and read.
    struct Maske {
        std::unique_ptr<ui::StandardForm> form;
        QLineEdit* lieferdatum = nullptr;
        std::vector<QCheckBox*> haken;  // in the order of kHakenfelder
        ui::BaseButton *ok = nullptr, *abbrechen = nullptr;
        std::function<void()> aendern;  // an edit that counts as a change for "Abbrechen"
        const char *liefertabelle = nullptr, *lieferfeld = nullptr, *lieferschluessel = nullptr;
        qint64 lieferId = 0;
    };
    static constexpr const char* kHakenfelder[] = {"tag_lerled", "tag_lqs2", "tag_lqs", "tag_lmont", "tag_lschicht"};

    Maske tagplan() {
        const qint64 auf = auftrag();
        const qint64 adt = pos(auf, "10");
        const qint64 sol = insert("sollzeit", "sol_nid", {{s("sol_nadtid"), adt}, {s("sol_nte"), 3}, {s("sol_ntr"), 20}, {s("sol_nmenge"), 1}});
        const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("SCHW")}});
        auto f = std::make_unique<dpf::TagplanForm>(ui::FormSetup{db.get(), nullptr, s("tagplan"), 41},
                                                    production::dayplan::Tagplanform::Aufruf{0, 0, schritt, 30, sol, adt, {}});
        dpf::TagplanForm* t = f.get();
        return {std::move(f), t->lieferdatum, {t->erledigt, t->qsWerker, t->qsKontrolle, t->montage, t->schicht}, t->ok, t->abbrechen,
                [t] { tippen(t->menge, s("10")); }, "auftragdetail", "adt_dldate", "adt_nid", adt};
    }
    Maske tagplan2() {
        const qint64 auf = auftrag();
        auto f = std::make_unique<dpf::Tagplan2Form>(ui::FormSetup{db.get(), nullptr, s("tagplan2"), 41}, 0, auf);
        dpf::Tagplan2Form* t = f.get();
        return {std::move(f), t->lieferdatum, {t->erledigt, t->qsWerker, t->qsKontrolle, t->montage, t->schichtdienst}, t->ok, t->abbrechen,
                [t] { tippen(t->gesamtStd, s("7,5")); }, "auftrag", "auf_dldate", "auf_nid", auf};
    }
    int plaene() { return count(s("SELECT COUNT(*) FROM tagplan")); }
};

struct Fall {
    const char* name;
    TagplanMasken::Maske (TagplanMasken::*oeffnen)();
};
const Fall kFaelle[] = {{"tagplan", &TagplanMasken::tagplan}, {"tagplan2", &TagplanMasken::tagplan2}};

TEST_P(TagplanMasken, AWrongDeliveryDateStopsOkAndTheTicksAreWrittenAsClicked) {
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.name);
        Maske m = (this->*fall.oeffnen)();
        m.form->show();
        m.aendern();
        tippen(m.lieferdatum, s("31.02.2026"));
        QTest::mouseClick(m.ok, Qt::LeftButton);
        EXPECT_EQ(messages.shownTexts().last(), s("Bitte geben Sie ein gültiges Datum ein."));
        EXPECT_TRUE(m.form->isVisible());
        EXPECT_EQ(plaene(), 0);

        tippen(m.lieferdatum, s("30.01.2026"));
        for (QCheckBox* b : m.haken)
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        frame::appContext().refresh.laktualisieren = frame::appContext().refresh.lbaumaktualisieren = false;
        QTest::mouseClick(m.ok, Qt::LeftButton);
        EXPECT_FALSE(m.form->isVisible());
        const qint64 id = frame::appContext().nav.akt_nid;
        ASSERT_GT(id, 0);
        for (const char* feld : kHakenfelder)
            EXPECT_TRUE(field("tagplan", feld, "tag_nid", id).toBool()) << feld;
        EXPECT_EQ(datum(m.liefertabelle, m.lieferfeld, m.lieferschluessel, m.lieferId), QDate(2026, 1, 30));
        EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
        EXPECT_TRUE(frame::appContext().refresh.lbaumaktualisieren);
        db->exec(s("DELETE FROM tagplan"));
    }
}

TEST_P(TagplanMasken, CancelAfterAChangeAsksAndNoKeepsTheForm) {
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.name);
        Maske m = (this->*fall.oeffnen)();
        m.form->show();
        m.aendern();
        const int gefragt = int(messages.shownTexts().size());
        messages.answerMessage(frame::ResultNo);
        QTest::mouseClick(m.abbrechen, Qt::LeftButton);
        ASSERT_EQ(int(messages.shownTexts().size()), gefragt + 1);
        EXPECT_EQ(messages.shownTexts().last(), s("Möchten Sie wirklich 'Abbrechen' ?"));
        EXPECT_TRUE(m.form->isVisible());
        messages.answerMessage(frame::ResultYes);
        QTest::mouseClick(m.abbrechen, Qt::LeftButton);
        EXPECT_FALSE(m.form->isVisible());
        EXPECT_EQ(plaene(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TagplanMasken, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
