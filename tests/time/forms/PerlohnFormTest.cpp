// The dated wages of a person (`perlohn`), as the person form's "bisherige Löhne" opens them:
// periods added, typed, stored, chosen in the list, deleted; overlapping periods refused.
#include "tests/time/forms/ZeitFormTenant.h"

#include "frame/nav/EntryForms.h"
#include "tests/support/Tippen.h"
#include "time/Loehne.h"
#include "time/forms/PerlohnForm.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"

#include <QTableView>

using namespace mivo;

namespace mivo::test {
namespace {

using namespace time::forms;

class ZeitPerlohnForm : public ZeitFormTenant {
protected:
    // Leaves out rows marked as deleted, as well as the periods of other persons.
    int zeilen() { return scalar(t("SELECT COUNT(*) FROM \"perlohn\" WHERE \"pel_nperid\" = ? AND \"row_deleted\" = ?"), {kUser, false}).toInt(); }
    // Puts a period into the table without the form and so without its overlap check. The two
    // rates follow in the order kalk, stlohn.
    qint64 periode(const QDate& von, const QDate& bis, double kalk, double stlohn) {
        return insert("perlohn", "pel_nid",
                      {{t("pel_nperid"), kUser}, {t("pel_dvon"), von}, {t("pel_dbis"), bis}, {t("pel_nkalk"), kalk}, {t("pel_nstlohn"), stlohn}});
    }
    // Reads the text as displayed, so the tests compare dates in the form the user sees.
    QString liste(PerlohnForm& f, int zeile, int spalte) { return f.modell->data(f.modell->index(zeile, spalte), Qt::DisplayRole).toString(); }
};

TEST_P(ZeitPerlohnForm, APeriodIsAddedTypedAndPricesBookingsOfItsDays) {
    ASSERT_TRUE(nav::entryFormRegistered(t("perlohn")));
    {
        PerlohnForm f(setup("perlohn"), kUser);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.windowTitle(), t("Löhne"));
        f.hinzufuegenKnopf->click();
        f.hinzufuegenKnopf->click();
        // Adding a period stores its row at once, before OK is clicked. A period without dates is
        // used again, so two clicks do not leave two empty rows.
        EXPECT_EQ(zeilen(), 1) << "a second click takes the period still without dates";
        ASSERT_EQ(f.modell->rowCount(), 1);
        // The rates are typed before the dates, so the period has values while it still has no
        // days of its own.
        tippen(f.kalk, t("42,50"));
        tippen(f.stlohn, t("18,25"));
        tippen(f.von, t("01.01.2024"));
        tippen(f.bis, t("31.12.2024"));
        EXPECT_EQ(liste(f, 0, 0), t("01.01.2024")) << "the list shows the typed period";
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    }
    EXPECT_EQ(zeilen(), 1);
    // The last day belongs to the period: 31.12.2024 still gets 42.5 and 18.25, and the day after
    // finds no period, shown by a zeitraum of 0.
    const time::Lohnsaetze imJahr = time::lohnAm(*db, kUser, QDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(imJahr.kalk, 42.5);
    EXPECT_DOUBLE_EQ(imJahr.stlohn, 18.25);
    EXPECT_EQ(time::lohnAm(*db, kUser, QDate(2025, 1, 1)).zeitraum, 0) << "the next day takes the person's current rates";
}

TEST_P(ZeitPerlohnForm, TheListIsOldestFirstAndShowsTheChosenPeriodInTheBoxes) {
    // The later period is inserted first, so a list in order of insertion would fail the checks on
    // the two rows.
    periode(QDate(2024, 7, 1), QDate(2024, 12, 31), 50, 20);
    periode(QDate(2024, 1, 1), QDate(2024, 6, 30), 40, 16);
    // A period of another person, older than both, which would stand in the first row if the list
    // did not go by person.
    insert("perlohn", "pel_nid", {{t("pel_nperid"), 99}, {t("pel_dvon"), QDate(2020, 1, 1)}, {t("pel_dbis"), QDate(2020, 2, 1)}});
    PerlohnForm f(setup("perlohn"), kUser);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.modell->rowCount(), 2) << "only this person's periods";
    QStringList koepfe;
    for (int c = 0; c < f.modell->columnCount(); ++c)
        koepfe << f.modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koepfe, (QStringList{t("Gültig von"), t("Gültig bis"), t("Kalkulatorischer Lohn"), t("Stundenlohn (intern)")}));
    EXPECT_EQ(liste(f, 0, 1), t("30.06.2024"));
    EXPECT_EQ(liste(f, 1, 0), t("01.07.2024"));
    // The first row is chosen when the form opens, without a click.
    EXPECT_EQ(f.von->text().trimmed(), t("01.01.2024"));
    // Changing the current row is enough to load the boxes; they must follow the list both ways,
    // or typing would go to the wrong period.
    f.tabelle->setCurrentIndex(f.modell->index(1, 0));
    EXPECT_EQ(f.von->text().trimmed(), t("01.07.2024"));
    EXPECT_EQ(f.bis->text().trimmed(), t("31.12.2024"));
}

TEST_P(ZeitPerlohnForm, OverlappingPeriodsAreRefusedAndNothingIsStored) {
    periode(QDate(2024, 1, 1), QDate(2024, 6, 30), 40, 16);
    PerlohnForm f(setup("perlohn"), kUser);
    ASSERT_TRUE(f.geoeffnet());
    f.hinzufuegenKnopf->click();
    ASSERT_EQ(f.modell->rowCount(), 2);
    tippen(f.kalk, t("55"));
    // The stored period ends on this very day. Both ends count, so one shared day is already an
    // overlap.
    tippen(f.von, t("30.06.2024"));
    tippen(f.bis, t("31.12.2024"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(messages.shownTexts().last(), t("Zeiträume überschneiden sich"));
    // The added row may already be in the table without its values, so the test looks for the
    // typed rate and does not count rows.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"perlohn\" WHERE \"pel_nkalk\" = ?"), {55}).toInt(), 0);
    // One day later it fits.
    tippen(f.von, t("01.07.2024"));
    ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
    // Checks both sides of the boundary: 1 July takes the new rate of 55, while 30 June keeps the
    // old one of 40.
    EXPECT_DOUBLE_EQ(time::lohnAm(*db, kUser, QDate(2024, 7, 1)).kalk, 55);
    EXPECT_DOUBLE_EQ(time::lohnAm(*db, kUser, QDate(2024, 6, 30)).kalk, 40);
}

TEST_P(ZeitPerlohnForm, DeletingAsksAndOnlyYesDeletes) {
    periode(QDate(2023, 1, 1), QDate(2023, 12, 31), 30, 12);
    PerlohnForm f(setup("perlohn"), kUser);
    ASSERT_TRUE(f.geoeffnet());
    messages.answerMessage(frame::ResultNo);
    f.loeschenKnopf->click();
    EXPECT_EQ(messages.shownTexts().last(), t("Wirklich löschen ?"));
    EXPECT_EQ(zeilen(), 1);
    messages.answerMessage(frame::ResultYes);
    // The row is gone from the table without okClick(), so closing the form afterwards does not
    // bring the period back.
    f.loeschenKnopf->click();
    EXPECT_EQ(zeilen(), 0) << "deleted at once";
    EXPECT_EQ(f.modell->rowCount(), 0);
    EXPECT_EQ(time::lohnAm(*db, kUser, QDate(2023, 5, 1)).zeitraum, 0);
}

TEST_P(ZeitPerlohnForm, WithoutAPersonTheFormStaysClosed) {
    // One answer for each of the two attempts below: building the form directly and opening it by
    // name.
    messages.answerMessage(frame::ResultOk);
    messages.answerMessage(frame::ResultOk);
    PerlohnForm f(setup("perlohn"), 0);
    EXPECT_FALSE(f.geoeffnet());
    // Opening by name must report the failure as well, so that the caller learns that no form came
    // up.
    EXPECT_FALSE(nav::openEntryForm({t("perlohn"), {qint64(0)}, false, false}));
}

// Runs every test of this form once per engine, as dates and the deleted mark go through the
// database in each of them.
INSTANTIATE_TEST_SUITE_P(Engines, ZeitPerlohnForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
