// The assembly plan view: the window between the planned and the latest production start, the
// entries meeting it with their day plans, and the form saving an entry's text.
#include "production/dayplan/Montageplan.h"
#include "production/dayplan/forms/MontageplanForm.h"
#include "tests/production/weekplan/WochenplanTenant.h"

#include <QLineEdit>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace dp = production::dayplan;

// One case: the two texts as they come in and the window expected from them. Invalid dates at both
// ends mean that neither text held a date.
struct DayplanFensterFall {
    const char* dfert;
    const char* dfert2;
    QDate von, bis;
};

TEST(DayplanMontagefenster, FromTheTwoValuesWhicheverAreDates) {
    const DayplanFensterFall faelle[] = {
        {"03.03.2025", "07.03.2025", QDate(2025, 3, 3), QDate(2025, 3, 7)},
        {"07.03.2025", "03.03.2025", QDate(2025, 3, 3), QDate(2025, 3, 7)},  // latest before planned: still the days between
        {"03.03.2025", "Nicht mehr möglich", QDate(2025, 3, 3), QDate(2025, 3, 3)},
        {"", "2025-03-05", QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"  .  .    ", "Nicht mehr möglich", QDate(), QDate()},
    };
    for (const auto& f : faelle) {
        const dp::Montagefenster w = dp::montagefenster(QString::fromUtf8(f.dfert), QString::fromUtf8(f.dfert2));
        EXPECT_EQ(w.von, f.von) << f.dfert << " " << f.dfert2;
        EXPECT_EQ(w.bis, f.bis) << f.dfert << " " << f.dfert2;
    }
}

// The entries are placed around 1 to 8 March 2025, so that moving a window by a day changes which
// of them it meets.
class DayplanMontageplan : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"montageplan"});
        const qint64 auf = auftrag();
        schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Montage")}});
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cnachname\", \"per_cvorname\") VALUES (?, ?, ?)"), {51, s("Kraus"), s("Eva")});
        // Runs 1 to 4 March with worker 51; both its first and its last day are used as window
        // edges below.
        lang = eintrag("Tor setzen", QDate(2025, 3, 1), QDate(2025, 3, 4), auf, 51);
        // No end and no worker. Person 0 gives an empty name, hence the two blanks in the expected
        // "Zaun A-100  []".
        kurz = eintrag("Zaun", QDate(2025, 3, 6), QDate(), auf, 0);
        // Ends the day before 1 March, the earliest window asked for; the next entry starts on 8
        // March, after the last one.
        eintrag("vorher", QDate(2025, 2, 20), QDate(2025, 2, 28), auf, 0);
        eintrag("nachher", QDate(2025, 3, 8), QDate(2025, 3, 9), auf, 0);
        const qint64 weg = eintrag("gelöscht", QDate(2025, 3, 3), QDate(2025, 3, 3), auf, 0);
        db->exec(s("UPDATE montageplan SET row_deleted = ? WHERE mop_nid = ?"), {true, weg});
        // The later date goes in first, so the expected order 03.03., 04.03. has to come from
        // sorting and not from insertion.
        for (const QDate& d : {QDate(2025, 3, 4), QDate(2025, 3, 3)})
            insert("tagplan", "tag_nid", {{s("tag_nmopid"), lang}, {s("tag_dfert"), d}, {s("tag_narbid"), schritt}});
    }
    qint64 eintrag(const char* text, const QDate& start, const QDate& ende, qint64 auf, qint64 per) {
        QVariantMap v{{s("mop_cbez"), s(text)}, {s("mop_dstart"), start}, {s("mop_naufid"), auf}, {s("mop_nperid"), per}};
        // An invalid end is left out of the insert, which makes an entry without an end.
        if (ende.isValid())
            v.insert(s("mop_dende"), ende);
        return insert("montageplan", "mop_nid", v);
    }
    // Flattens an entry to one text, "text order worker [day step,day step]", so that a single
    // list comparison covers the entries, their order and their day plans.
    QStringList gesehen(const char* dfert, const char* dfert2) {
        QStringList out;
        for (const auto& e : dp::montageeintraege(*db, dp::montagefenster(s(dfert), s(dfert2)))) {
            QStringList tage;
            for (const auto& t : e.tagplaene)
                tage << t.datum.toString(s("dd.MM.")) + u' ' + t.arbeitsschritt;
            out << QStringLiteral("%1 %2 %3 [%4]").arg(e.bezeichnung, e.auftrag, e.mitarbeiter, tage.join(u','));
        }
        return out;
    }
    qint64 schritt = 0, lang = 0, kurz = 0;
};

// Entries meeting the window, by start, with their day plans by date; an entry without an end
// lasts its start day; none without a date.
TEST_P(DayplanMontageplan, EntriesMeetingTheWindowWithTheirDayPlans) {
    // Both window ends count: the first entry ends on 4 March, where the window starts, and the
    // second starts on 6 March, where it ends.
    EXPECT_EQ(gesehen("04.03.2025", "06.03.2025"),
              (QStringList{s("Tor setzen A-100 Kraus, Eva [03.03. Montage,04.03. Montage]"), s("Zaun A-100  []")}));
    // The second text is no date, so the window is 5 March alone, between the end of one entry and
    // the start of the next.
    EXPECT_EQ(gesehen("05.03.2025", "Nicht mehr möglich"), QStringList{});
    // A window of one day, the entry's first. Both day plans are still listed though they lie
    // later: the window picks entries, not their day plans.
    EXPECT_EQ(gesehen("01.03.2025", "Nicht mehr möglich"), QStringList{s("Tor setzen A-100 Kraus, Eva [03.03. Montage,04.03. Montage]")});
    // Without a date the result is empty, not the whole table.
    EXPECT_EQ(gesehen("", "Nicht mehr möglich"), QStringList{});
}

// The form shows both values as given; an entry's text edited and saved is there when reopened.
TEST_P(DayplanMontageplan, TheFormSavesTheEntryTextAndShowsItReopened) {
    ui::FormSetup setup;
    setup.database = db.get();
    {
        // The block destroys this form before the next one opens, so the reopened form cannot take
        // over its state.
        dp::forms::MontageplanForm f(setup, s("04.03.2025"), s("Nicht mehr möglich"));
        EXPECT_EQ(f.beginn->text(), s("04.03.2025"));
        EXPECT_EQ(f.spaetester->text(), s("Nicht mehr möglich"));
        ASSERT_EQ(f.liste->rowCount(), 1);
        EXPECT_EQ(f.liste->item(0, 5)->text(), s("03.03.2025 Montage, 04.03.2025 Montage"));
        f.liste->item(0, 0)->setText(s("Tor setzen, zweiter Tag"));
        EXPECT_TRUE(f.speichern());
    }
    // Trimmed, so the comparison holds whether or not an engine pads the column.
    EXPECT_EQ(field("montageplan", "mop_cbez", "mop_nid", lang).toString().trimmed(), s("Tor setzen, zweiter Tag"));
    // Two equal dates give the same one-day window as the date with the text above.
    dp::forms::MontageplanForm wieder(setup, s("04.03.2025"), s("04.03.2025"));
    ASSERT_EQ(wieder.liste->rowCount(), 1);
    EXPECT_EQ(wieder.liste->item(0, 0)->text(), s("Tor setzen, zweiter Tag"));
    // Neither saving nor reopening may raise a message.
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DayplanMontageplan, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
