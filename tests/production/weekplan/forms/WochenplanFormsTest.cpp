// The week planning's windows offscreen: `planung` entered, saved and opened again, `plan`'s
// bad input, `fertigung`'s list and total, the estimate's refusal; pictures under Xvfb.
#include "production/weekplan/forms/FertigungForm.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "production/weekplan/forms/PlanDialog.h"
#include "production/weekplan/forms/PlanungForm.h"
#include "production/weekplan/forms/SchaetzzeitDialog.h"
#include "production/weekplan/forms/SollzeitenDialog.h"
#include "production/weekplan/forms/Zeitenliste.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace wpf = production::weekplan::forms;

// Drives the week plan's windows the way a user does, by typing, ticking and clicking, then
// compares the fields on screen with the rows in the database. The usual path is to insert an
// order with its position, open a form on it, type, press OK and read the tables or open a second
// form on the stored key. Questions are answered by the scripted message service, whose answers
// are queued before the step that asks. The last test takes pictures instead and runs on request.
class WochenplanForms : public WochenplanTenant {
public:
    ui::FormSetup setup(const char* name) { return {db.get(), nullptr, s(name), 40, nullptr, nullptr}; }

private:
    // Built with the fixture before SetUp runs and destroyed after the test body, so it outlives
    // the forms a test creates.
    Nachschlagetypen typen_;
};

TEST_P(WochenplanForms, PlanungIsEnteredSavedAndOpenedAgain) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "3");
    const qint64 g = gruppe("Montage");
    qint64 id = 0;
    {
        // Row key 0 with a position opens a new row; a row key with position 0 opens a stored one,
        // as further down. The block destroys this form first, so the second one can show stored
        // values only.
        wpf::PlanungForm f(setup("planung"), 0, a, false);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.windowTitle(), s("Auftrag A-100"));
        tippen(f.woche, s("35"));
        tippen(f.jahr, s("2025"));
        tippen(f.menge, s("1"));
        // 1 of 3 pieces is 33 percent as a whole number, and the value follows that rounded share:
        // 300.00 x 33 % = 99.00, not 100.00.
        EXPECT_EQ(f.anteil->text(), s("33"));
        EXPECT_EQ(f.wert->text(), s("99,00"));
        // Monday 25 to Sunday 31 August 2025: the split names September.
        EXPECT_EQ(f.monatLabel->text(), s("davon im September"));
        EXPECT_FALSE(f.naechsterMonat->isHidden());
        tippen(f.naechsterMonat, s("20,5"));
        // Text that is no number is dropped when the box is left, and the box shows the row's
        // value again.
        tippen(f.ist, s("viel"));
        EXPECT_EQ(f.ist->text(), s("0,000"));
        tippen(f.lieferdatum, s("30.09.2025"));
        ASSERT_EQ(f.baum->topLevelItemCount(), 1);
        ASSERT_TRUE(f.okClick());
        // The new row's key is known only after OK has stored it; 0 would mean that nothing was
        // saved.
        id = f.logik()->zeile.id;
    }
    ASSERT_GT(id, 0);
    // The delivery date belongs to the position, not to the planning row.
    EXPECT_EQ(datum("auftragdetail", "adt_dldate", "adt_nid", a), QDate(2025, 9, 30));
    wpf::PlanungForm wieder(setup("planung"), id, 0, false);
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_EQ(wieder.woche->text(), s("35"));
    EXPECT_EQ(wieder.menge->text(), s("1,000"));
    EXPECT_EQ(wieder.naechsterMonat->text(), s("20,50"));
    EXPECT_EQ(wieder.lieferdatum->text(), s("30.09.2025"));
    // Ticking the group files the row into it at once.
    wieder.baum->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // No OK was pressed in this form. The single entry also shows that the row without a group was
    // moved into the group, not doubled.
    EXPECT_EQ(wochen(a), QStringList{s("35/2025 g%1 1 0").arg(g)});
    // A week without Monday: "ungültige KW", the form stays open.
    tippen(wieder.woche, s("53"));
    // The year is set on the row itself, past the year box. 2021 has 52 ISO weeks, so week 53 has
    // no Monday there, although 53 is a valid number for other years.
    wieder.logik()->zeile.jahr = 2021;
    EXPECT_FALSE(wieder.okClick());
    EXPECT_TRUE(messages.shownTexts().contains(s("ungültige KW")));
}

// The production group and "Bearbeiter" are picked by typing into their lookups (types 33
// and 8 of the shipped registry); OK stores both, and the form opened again shows them.
TEST_P(WochenplanForms, GroupAndWorkerArePickedThroughTheirLookupsAndStored) {
    const qint64 a = pos(auftrag(), "3");
    // A second group that does not match "Mon", so the lookup has to go by the typed text and
    // cannot simply take the first entry.
    gruppe("Lackierung");
    const qint64 g = gruppe("Montage");
    const qint64 huber = insert("person", "per_nid", {{s("per_cname"), s("Huber")}});
    qint64 id = 0;
    {
        wpf::PlanungForm f(setup("planung"), 0, a, false);
        ASSERT_TRUE(f.geoeffnet());
        ASSERT_TRUE(f.gruppe->isEnabled());
        ASSERT_TRUE(f.bearbeiter->isEnabled());
        tippen(f.woche, s("35"));
        tippen(f.jahr, s("2025"));
        tippen(f.gruppe->textBox(), s("Mon"));
        // The lookup yields the group's key, completed from the first three letters; the text box
        // then shows the full name.
        EXPECT_EQ(f.gruppe->gruppe(), g);
        EXPECT_EQ(f.gruppe->textBox()->text().trimmed(), s("Montage"));
        tippen(f.bearbeiter->textBox(), s("Hub"));
        EXPECT_EQ(f.bearbeiter->value(), huber);
        QTest::mouseClick(f.ok, Qt::LeftButton);
        // A refused OK would leave the window open, so the messages shown are printed to tell why.
        EXPECT_FALSE(f.isVisible()) << messages.shownTexts().join(s("|")).toStdString();
        id = f.logik()->zeile.id;
    }
    ASSERT_GT(id, 0);
    // The quantity was never typed: the form proposes what is still unplanned, here all 3 pieces.
    EXPECT_EQ(wochen(a), QStringList{s("35/2025 g%1 3 0").arg(g)});
    // The worker is stored on the position, whereas the group above is stored on the planning row.
    EXPECT_EQ(field("auftragdetail", "adt_nbearb", "adt_nid", a).toLongLong(), huber);
    wpf::PlanungForm wieder(setup("planung"), id, 0, false);
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_EQ(wieder.gruppe->textBox()->text().trimmed(), s("Montage"));
    EXPECT_EQ(wieder.bearbeiter->textBox()->text().trimmed(), s("Huber"));
}

// The dates and marks are taken over by OK: boxes left after them show the row anew, but what
// was entered there stays and is stored.
TEST_P(WochenplanForms, DatesAndMarksEnteredFirstSurviveTheBoxesLeftAfterThem) {
    const qint64 a = pos(auftrag(), "3");
    wpf::PlanungForm f(setup("planung"), 0, a, false);
    ASSERT_TRUE(f.geoeffnet());
    tippen(f.lieferdatum, s("30.09.2025"));
    // A key press reaches the check box as a user's would only with the focus on it; Space then
    // toggles it.
    ASSERT_TRUE(fokussieren(f.fix));
    QTest::keyClick(f.fix, Qt::Key_Space);
    ASSERT_TRUE(f.fix->isChecked());
    tippen(f.woche, s("35"));
    tippen(f.jahr, s("2025"));
    tippen(f.menge, s("1"));
    // Leaving the week, year and quantity boxes refreshed the form from the row, which does not
    // yet know the date or the mark. Both must still show what was entered, or OK would store the
    // old values.
    EXPECT_EQ(f.lieferdatum->text(), s("30.09.2025"));
    EXPECT_TRUE(f.fix->isChecked());
    QTest::mouseClick(f.ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible()) << messages.shownTexts().join(s("|")).toStdString();
    EXPECT_EQ(datum("auftragdetail", "adt_dldate", "adt_nid", a), QDate(2025, 9, 30));
    EXPECT_TRUE(field("auftragdetail", "adt_lfix", "adt_nid", a).toBool());
}

// "Abbrechen" and the close box ask after a change; Yes leaves nothing stored.
TEST_P(WochenplanForms, CancelAsksAndStoresNothing) {
    const qint64 a = pos(auftrag(), "3");
    wpf::PlanungForm f(setup("planung"), 0, a, false);
    ASSERT_TRUE(f.geoeffnet());
    // Shown explicitly, because the test tells a refused close from an accepted one by the
    // window's visibility.
    f.show();
    tippen(f.woche, s("12"));
    messages.answerMessage(frame::ResultNo);
    // close() returns false when the window rejects the close event, which is what answering No
    // must lead to.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    messages.answerMessage(frame::ResultYes);
    f.cancelClick();
    EXPECT_FALSE(f.isVisible());
    // The whole list is compared: the close box and the cancel button ask once each, with the same
    // text, and the accepted cancel does not ask again while closing.
    EXPECT_EQ(messages.shownTexts(), (QStringList{s("Möchten Sie wirklich 'Abbrechen' ?"), s("Möchten Sie wirklich 'Abbrechen' ?")}));
    EXPECT_TRUE(zeilen(a).empty());
}

// The dialog `plan` takes its group from the lookup: typed, then OK plans the marked position
// into that group without asking about a missing one.
TEST_P(WochenplanForms, PlanFilesIntoTheGroupTypedIntoItsLookup) {
    const qint64 a = pos(auftrag(), "1");
    gruppe("Lackierung");
    const qint64 g = gruppe("Montage");
    // The dialog starts with week 12 of 2025 and no group. The marked positions come from a
    // callback, here one entry with a quantity of 1.
    wpf::PlanDialog d(setup("plan"), {12, 2025, 0, false}, [a] { return std::vector<production::weekplan::MarkiertePosition>{{a, 0, 1, 10, s("A/1")}}; });
    ASSERT_TRUE(d.gruppe->isEnabled());
    tippen(d.gruppe->textBox(), s("Mon"));
    EXPECT_EQ(d.gruppe->gruppe(), g);
    QTest::mouseClick(d.ok, Qt::LeftButton);
    EXPECT_EQ(wochen(a), QStringList{s("12/2025 g%1 1 0").arg(g)});
    // Comparing with an empty list rules out any message, not just the question about the group.
    EXPECT_EQ(messages.shownTexts(), QStringList{}) << "no question about a missing group";
}

TEST_P(WochenplanForms, PlanRefusesAWeekOutOfRange) {
    const qint64 a = pos(auftrag(), "1");
    wpf::PlanDialog d(setup("plan"), {12, 2025, 0, false}, [a] { return std::vector<production::weekplan::MarkiertePosition>{{a, 0, 1, 10, s("A/1")}}; });
    // 60 is a number but no week, the next text is no number at all; both must stop OK before a
    // row is written.
    tippen(d.woche, s("60"));
    EXPECT_FALSE(d.okClick());
    tippen(d.woche, s("zwölf"));
    EXPECT_FALSE(d.okClick());
    EXPECT_TRUE(zeilen(a).empty());
    tippen(d.woche, s("12"));
    // The refused attempts leave the dialog usable. Once the week is valid, the missing group is
    // asked about, and Yes plans the position under group 0.
    messages.answerMessage(frame::ResultYes);  // no group
    EXPECT_TRUE(d.okClick());
    EXPECT_EQ(wochen(a), QStringList{s("12/2025 g0 1 0")});
}

TEST_P(WochenplanForms, FertigungListsTheBookingsAndTheirTotal) {
    const qint64 a = pos(auftrag(), "2");
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    const qint64 tag = insert("tagplan", "tag_nid", {{s("tag_nadtid"), a}, {s("tag_narbid"), schritt}, {s("tag_nsoll2"), 150}});
    // One booking of 2.5 hours on the day plan. Its ist_nart of 2 is listed as "Beendet", and
    // ist_nperid is resolved to the user's name.
    insert("istzeit2", "ist_nid", {{s("ist_ntagid"), tag}, {s("ist_nadtid"), a}, {s("ist_nart"), 2}, {s("ist_nte"), 2.5}, {s("ist_nperid"), kUser}});
    wpf::FertigungForm f(setup("fertigung"), a, 0);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.liste->rowCount(), 1);
    EXPECT_EQ(f.liste->item(0, 1)->text(), s("Meyer"));
    EXPECT_EQ(f.liste->item(0, 3)->text(), s("Beendet"));
    // Target time from the day plan's tag_nsoll2, next to the booked time from the booking's
    // ist_nte.
    EXPECT_EQ(f.liste->item(0, 5)->text(), s("150,00"));
    EXPECT_EQ(f.liste->item(0, 6)->text(), s("2,50"));
    EXPECT_EQ(f.gesamtzeit->text(), s("2,50"));
    // Without a position there is nothing to list, so the form reports that it did not open.
    wpf::FertigungForm ohne(setup("fertigung"), 0, 0);
    EXPECT_FALSE(ohne.geoeffnet());
}

TEST_P(WochenplanForms, EstimateAndTargetTimes) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "2");
    insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Sägen")}, {s("arb_ckz"), s("SG")}});
    {
        wpf::SchaetzzeitDialog d(setup("schaetzzeit"), auf);
        ASSERT_TRUE(d.geoeffnet());
        EXPECT_TRUE(d.liste->liste->isColumnHidden(2));  // no set-up time in the estimate
        d.liste->hinzufuegen();
        // Setting the item's text fires the table's change signal just as an edit in the cell
        // does, so the check runs without opening an editor.
        d.liste->liste->item(0, 1)->setText(s("abc"));
        EXPECT_TRUE(messages.shownTexts().contains(s("Bitte geben Sie eine Zahl ein.")));
        d.liste->liste->item(0, 1)->setText(s("120"));
        EXPECT_TRUE(d.okClick());
    }
    // 120 minutes over 2 pieces are 60 per piece.
    EXPECT_DOUBLE_EQ(field("auftragdetail", "adt_nsoll_te", "adt_nid", a).toDouble(), 60);
    // The position's estimate article opens the target times; its rows are stored at once.
    const qint64 art = db->scalar(s("SELECT art_nid FROM artikel WHERE art_nadtid = ?"), {a}).toLongLong();
    wpf::SollzeitenDialog z(setup("sollzeiten"), art, 0, 0);
    ASSERT_TRUE(z.geoeffnet());
    EXPECT_EQ(z.windowTitle(), s("Vorgabezeiten"));
    EXPECT_EQ(z.liste->liste->rowCount(), 1);
    // The abbreviation comes from the work step, which the added row took from the single step
    // available.
    EXPECT_EQ(z.kuerzel(), s("SG"));
    wpf::SollzeitenDialog fehlt(setup("sollzeiten"), 999999, 0, 0);
    EXPECT_FALSE(fehlt.geoeffnet());
    // A calculated position refuses the estimate.
    const qint64 kalk = insert("artikel", "art_nid", {{s("art_nadtid"), a}, {s("art_nfert"), 1}});
    // The target time is what blocks the estimate; the article alone would not, and neither do the
    // estimate's own articles.
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_nte"), 3}});
    wpf::SchaetzzeitDialog gesperrt(setup("schaetzzeit"), auf);
    EXPECT_FALSE(gesperrt.geoeffnet());
    // Earlier messages of this test are still in the list, so the newest one is checked.
    EXPECT_EQ(messages.shown().back().title, s("Schätzung nicht möglich"));
}

// Pictures of `planung` and `fertigung` (MIVO_PANEL_SHOT_WOCHENPLAN names the files' stem).
TEST_P(WochenplanForms, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_PANEL_SHOT_WOCHENPLAN");
    // One engine is enough: a second run would write to the same file names.
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auf = auftrag();
    const qint64 a = position(auf, "245.00", "12", {{s("adt_npos"), s("3")}, {s("adt_mpos"), s("Treppengeländer verzinkt")},
                                                  {s("adt_ckonr"), s("Neubau Halle 2")}, {s("adt_dldate"), QDate(2025, 9, 19)}});
    const qint64 g1 = gruppe("Schweißerei", 0, 1);
    gruppe("Montage", 0, 2);
    gruppe("Lackierung", 0, 3);
    // 8 of 12 pieces planned and 5 produced, so the picture shows partial shares and not just 0 or
    // 100.
    const qint64 p = plan(a, 35, 2025, g1, 8, {{s("pla_nist"), 5}});
    {
        wpf::PlanungForm f(setup("planung"), p, 0, false);
        ASSERT_TRUE(f.geoeffnet());
        // A fixed place on the screen keeps the window at the same spot for the picture.
        f.move(0, 0);
        f.show();
        bildschirmfoto(stamm + s("-planung.png"));
    }
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    const qint64 schritt2 = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Verzinken")}});
    const qint64 t1 = insert("tagplan", "tag_nid", {{s("tag_nadtid"), a}, {s("tag_narbid"), schritt}, {s("tag_nist"), 5}, {s("tag_nsoll2"), 150}});
    const qint64 t2 = insert("tagplan", "tag_nid", {{s("tag_nadtid"), a}, {s("tag_narbid"), schritt2}, {s("tag_nsoll2"), 90}});
    // Two bookings on the first day plan and one on the second, with three different ist_nart
    // values, so the list shows differing rows; their times add up to 2.5.
    insert("istzeit2", "ist_nid", {{s("ist_ntagid"), t1}, {s("ist_nadtid"), a}, {s("ist_nart"), 1}, {s("ist_nte"), 1.5}, {s("ist_nperid"), kUser}});
    insert("istzeit2", "ist_nid", {{s("ist_ntagid"), t1}, {s("ist_nadtid"), a}, {s("ist_nart"), 2}, {s("ist_nte"), 1.0}, {s("ist_nperid"), kUser}});
    insert("istzeit2", "ist_nid", {{s("ist_ntagid"), t2}, {s("ist_nadtid"), a}, {s("ist_nart"), 0}, {s("ist_nte"), 0}, {s("ist_nperid"), kUser}});
    wpf::FertigungForm f(setup("fertigung"), a, 0);
    ASSERT_TRUE(f.geoeffnet());
    f.move(0, 0);
    f.show();
    bildschirmfoto(stamm + s("-fertigung.png"));
}

// Without this line the parameterised tests above would not run at all; with it each runs once per
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, WochenplanForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
