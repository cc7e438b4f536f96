// The production status of a position from the bookings on its day plans.
#include "production/weekplan/Fertigungsstand.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::fertigungsstand;

// Reads the production status of a position from the bookings on its two day plans, grouped or as
// single rows. SetUp writes the same bookings to `istzeit` and `istzeit2`, because the two layouts
// read different tables; a change to the sample data therefore has to reach both. The tests call
// fertigungsstand() with a position, a day plan or 0 for all of them, and the layout switch, and
// compare the rows as text from zeilen().
class Fertigungsstand : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        auf = auftrag();
        adt = pos(auf, "5");
        schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kWerker, s("Kraus")});
        tag = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_narbid"), schritt}, {s("tag_nist"), 4}, {s("tag_nsoll2"), 150}});
        anderer = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_narbid"), schritt}, {s("tag_nist"), 1}, {s("tag_nsoll2"), 30}});
        // Both tables: the attendance copies for the grouped layout, the bookings for the single rows.
        for (const char* t : {"istzeit", "istzeit2"}) {
            // Kinds 1, 2 and 0 come out as "Begonnen", "Beendet" and "Nicht begonnen". The 8 hours
            // of kind 7 would lift the total from 3 to 11 if they were counted.
            buchung(t, tag, 1, 1.5, QDateTime(QDate(2025, 3, 3), QTime(8, 0)));
            buchung(t, tag, 2, 1.0, QDateTime(QDate(2025, 3, 4), QTime(12, 0)));
            buchung(t, tag, 7, 8.0, QDateTime(QDate(2025, 3, 4), QTime(16, 0)));  // "Arbeitsende": never listed
            buchung(t, anderer, 0, 0.5, QDateTime(QDate(2025, 3, 2), QTime(9, 0)));
        }
    }

public:
    // The start is set one hour before `wann` whatever `stunden` says, so the hours in the results
    // come from `ist_nte` and not from the two times.
    void buchung(const char* tabelle, qint64 tagplan, int art, double stunden, const QDateTime& wann) {
        insert(tabelle, "ist_nid", {{s("ist_ntagid"), tagplan}, {s("ist_nadtid"), adt}, {s("ist_nperid"), kWerker}, {s("ist_nart"), art},
                                    {s("ist_nte"), stunden}, {s("ist_ddatum"), wann.toString(s("yyyy-MM-dd hh:mm:ss"))},
                                    {s("ist_tbeginn"), wann.addSecs(-3600).toString(s("yyyy-MM-dd hh:mm:ss"))}});
    }
    // A row without a valid end shows "-"; in the expected lists only "Beendet" has an end time.
    static QStringList zeilen(const production::weekplan::Fertigungsstand& f) {
        QStringList out;
        for (const auto& z : f.zeilen)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(z.mitarbeiter, z.status).arg(z.gefertigt).arg(z.sollzeit).arg(z.istzeit).arg(
                       z.ende.isValid() ? z.ende.toString(s("dd.MM. hh:mm")) : s("-"));
        return out;
    }
    static constexpr qint64 kWerker = 31;
    qint64 auf = 0, adt = 0, schritt = 0, tag = 0, anderer = 0;
};

// A running and a finished booking on one day plan: "Begonnen" with 0, "Beendet" with the
// quantity; come and go bookings never appear.
TEST_P(Fertigungsstand, GroupedRowsPerDayPlanAndKind) {
    const auto f = fertigungsstand(*db, adt, 0, false);
    ASSERT_TRUE(f);
    EXPECT_EQ(zeilen(*f), (QStringList{s("Kraus Begonnen 0 150 1.5 -"), s("Kraus Beendet 4 150 1 04.03. 12:00"),
                                      s("Kraus Nicht begonnen 0 30 0.5 -")}));
    // 1.5 + 1.0 from the first day plan and 0.5 from the other.
    EXPECT_DOUBLE_EQ(*f->gesamtzeit, 3.0);
    // Opened from one day plan: only its bookings.
    const auto eins = fertigungsstand(*db, adt, tag, false);
    ASSERT_TRUE(eins);
    EXPECT_EQ(eins->zeilen.size(), 2u);
    // The other day plan's 0.5 hours are gone: 1.5 + 1.0 = 2.5.
    EXPECT_DOUBLE_EQ(*eins->gesamtzeit, 2.5);
}

// The rows run from 4 March back to 2 March. Unlike in the grouped layout, a running booking shows
// the quantity of its day plan here: "Begonnen" has 4 and not 0.
TEST_P(Fertigungsstand, SingleBookingsNewestFirst) {
    const auto f = fertigungsstand(*db, adt, 0, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(zeilen(*f), (QStringList{s("Kraus Beendet 4 150 1 04.03. 12:00"), s("Kraus Begonnen 4 150 1.5 -"),
                                      s("Kraus Nicht begonnen 1 30 0.5 -")}));
}

// Each failing call gives no result and adds one message, in the order of the checks: no key,
// unknown position, position whose order does not exist. A position without bookings is no
// failure: it has a result with no rows, and its total is unset and not 0.
TEST_P(Fertigungsstand, MissingPositionOrderOrBookings) {
    EXPECT_FALSE(fertigungsstand(*db, 0, 0, false));
    EXPECT_FALSE(fertigungsstand(*db, 999999, 0, false));
    const qint64 waise = position(999998, "1", "1");
    EXPECT_FALSE(fertigungsstand(*db, waise, 0, false));
    EXPECT_EQ(messages.shownTexts(), (QStringList{s("Ungültige Position "), s("Position nicht gefunden"), s("Auftrag nicht gefunden")}));
    const auto leer = fertigungsstand(*db, pos(auf, "1"), 0, false);
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->zeilen.empty());
    EXPECT_FALSE(leer->gesamtzeit);
}

INSTANTIATE_TEST_SUITE_P(Engines, Fertigungsstand, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
