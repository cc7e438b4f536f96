// Position quotas of one order position (`quotproz`) and the bulk quota of marked orders
// (`quotierung`).
#include "tests/sales/quotas/QuotenTenant.h"

#include "sales/quotas/Positionsquoten.h"
#include "sales/quotas/Quotierung.h"

namespace mivo::test {
namespace {

namespace quotas = sales::quotas;

// The helpers split the work: one lays an order in the database, the other plays the part of a
// user typing into the quota grid.
class PositionsquotenTest : public QuotenTenant {
public:
    // An order with one position of 4 pieces at 25.00.
    qint64 mitPosition(qint64& auf) {
        // The order value equals 4 × 25.00, so in the rows below the percentage and the amount
        // always show the same figure.
        auf = auftrag("100");
        return position(auf, "25", "4", {{s("adt_npos"), s("1")}});
    }
    // A typed cell takes two steps: the value goes into the cursor's current row, then bearbeitet
    // is told which field changed so that it can recalculate the other two. The text must parse as
    // a decimal, because the result is dereferenced unchecked.
    void tippen(quotas::Positionsquoten& pq, const char* feld, const char* wert) {
        db::Cursor& c = pq.quoten();
        c.setValue(s(feld), db::Value(*db::Decimal::parse(QString::fromUtf8(wert))));
        pq.bearbeitet(c.position(), s(feld));
    }
};

TEST_P(PositionsquotenTest, HinzufuegenUndGetippteWerte) {
    qint64 auf = 0;
    const qint64 adt = mitPosition(auf);
    auto ss = session();
    quotas::Positionsquoten pq(*ss);
    ASSERT_TRUE(pq.oeffnen(adt));
    EXPECT_EQ(pq.titel(), s("AU-1/1"));
    pq.hinzufuegen();
    db::Cursor& c = pq.quoten();
    // March 2026 comes from the default order date. With nothing quoted yet, the first month takes
    // the whole position: 100 %, 100.00 and 4 pieces.
    EXPECT_EQ(quotenzeile(c, c.position()), s("3/2026 100.00 100.00 4.00"));
    EXPECT_EQ(c.value(s("auq_nadtid")).toInt(), adt);
    struct Fall {
        const char* feld;
        const char* wert;
        const char* erwartet;
    };
    // Whichever field is typed, the other two follow: 50 % is 50.00 and 2 pieces, 1 piece is 25 %
    // and 25.00, 75.00 is 75 % and 3 pieces. The cases share one row, and the last one leaves the
    // 75 % that the second month builds on.
    for (const Fall& f : std::vector<Fall>{{"auq_nproz", "50", "3/2026 50.00 50.00 2.00"},
                                           {"auq_nmenge", "1", "3/2026 25.00 25.00 1.00"},
                                           {"auq_nwert", "75", "3/2026 75.00 75.00 3.00"}}) {
        SCOPED_TRACE(f.feld);
        tippen(pq, f.feld, f.wert);
        EXPECT_EQ(quotenzeile(c, c.position()), s(f.erwartet));
    }
    // The second month takes what is left.
    pq.hinzufuegen();
    // 100 − 75 leaves 25 % and 25.00, and 4 − 3 leaves one piece. The cursor now stands on the new
    // row.
    EXPECT_EQ(quotenzeile(c, c.position()), s("4/2026 25.00 25.00 1.00"));
    // The count reads the database, not the cursor, so both rows stay invisible to it until ok()
    // has saved them.
    EXPECT_EQ(quoten(auf), 0);
    ASSERT_TRUE(pq.ok());
    EXPECT_EQ(quoten(auf), 2);
}

TEST_P(PositionsquotenTest, OkPrueftVorDemSpeichern) {
    struct Fall {
        const char* name;
        int monat, jahr;
        const char* zweiteProz;
        const char* meldung;
    };
    // In the first two cases one row is enough to be refused. The third has a valid month and year
    // and fails on the sum, 80 + 30 = 110.
    const std::vector<Fall> faelle = {
        {"Monat 13", 13, 2026, nullptr, "ungültiger Monat"},
        {"Jahr 4001", 3, 4001, nullptr, "ungültiges Jahr"},
        {"80 und 30", 3, 2026, "30", "Quotierung überschreitet 100%"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        qint64 auf = 0;
        const qint64 adt = mitPosition(auf);
        auto ss = session();
        quotas::Positionsquoten pq(*ss);
        ASSERT_TRUE(pq.oeffnen(adt));
        pq.hinzufuegen();
        tippen(pq, "auq_nproz", "80");
        db::Cursor& c = pq.quoten();
        // Month and year go straight into the cursor without bearbeitet, so it is ok() that has to
        // catch them. This must happen before a second row is added, since that moves the current
        // row.
        c.setValue(s("auq_nmonat"), db::Value(f.monat));
        c.setValue(s("auq_njahr"), db::Value(f.jahr));
        if (f.zweiteProz) {
            pq.hinzufuegen();
            tippen(pq, "auq_nproz", f.zweiteProz);
        }
        EXPECT_FALSE(pq.ok());
        EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        EXPECT_EQ(quoten(auf), 0);  // nothing stored
    }
}

TEST_P(PositionsquotenTest, OeffnenPrueftPositionUndAuftrag) {
    qint64 auf = 0;
    const qint64 adt = mitPosition(auf);
    // The position itself exists, but no order has the id it points to.
    const qint64 ohneAuftrag = position(auf + 1000, "1", "1");
    struct Fall {
        qint64 id;
        bool offen;
        const char* meldung;
    };
    // One case for each thing that can be absent: the id, the position, the order. The blank at
    // the end of the first message belongs to the compared text.
    for (const Fall& f : std::vector<Fall>{{0, false, "Ungültige Position "},
                                           {adt + 5000, false, "Position nicht gefunden"},
                                           {ohneAuftrag, false, "Auftrag nicht gefunden"}}) {
        SCOPED_TRACE(f.meldung);
        auto ss = session();
        quotas::Positionsquoten pq(*ss);
        EXPECT_EQ(pq.oeffnen(f.id), f.offen);
        EXPECT_EQ(messages.shown().back().text, s(f.meldung));
    }
    // Quoted as a whole: said, and the dialog opens all the same.
    quote(auf, 0, 3, 2026, "50", "50");
    auto ss = session();
    quotas::Positionsquoten pq(*ss);
    EXPECT_TRUE(pq.oeffnen(adt));
    EXPECT_EQ(messages.shown().back().text, s("Auftrag ist bereits auftragsweise quotiert"));
}

TEST_P(PositionsquotenTest, QuotierungUeberspringtWasNichtPasst) {
    const qint64 voll = auftrag("1000", "AU-V");
    quote(voll, 0, 1, 2026, "100", "1000");
    const qint64 monat = auftrag("1000", "AU-M");
    quote(monat, 0, 5, 2026, "20", "200");
    const qint64 achtzig = auftrag("1000", "AU-A");
    quote(achtzig, 0, 1, 2026, "80", "800");
    const qint64 frei = auftrag("1234.56", "AU-F");
    auto ss = session();
    // 30 % for May 2026 suits the last order alone: the first is full, the second already has a
    // May quota, and the third would reach 80 + 30 = 110 %.
    const std::optional<int> n = quotas::quotieren(*ss, {voll, monat, achtzig, frei}, {db::Decimal(30), 5, 2026});
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    // The messages come in the order of the ids passed in, then the closing count. That count is
    // padded, so its blanks are part of the expected text.
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{s("Auftrag ist bereits vollständig quotiert"), s("Auftrag AU-M ist bereits für diesen Monat quotiert"),
                           s("Quotierung übersteigt 100%"), s("Es wurden      1 Aufträge quotiert")}));
    EXPECT_EQ(quoten(frei), 1);
    // 30 % of 1234.56 is 370.368, stored rounded to 370.37.
    EXPECT_EQ(amount("auftragquoten", "auq_nwert", "auq_naufid", frei), s("370.37"));
    EXPECT_EQ(quoten(achtzig), 1);
    // 20 % fit beside the 80 %.
    EXPECT_EQ(quotas::quotieren(*ss, {achtzig}, {db::Decimal(20), 6, 2026}), 1);
}

TEST_P(PositionsquotenTest, QuotierungPrueftDieEingabeZuerst) {
    const qint64 auf = auftrag();
    auto ss = session();
    // Each input breaks one bound: above 100 %, month 13, below zero. The result must be an empty
    // optional; a returned count of 0 would hold a value and fail the check.
    for (const quotas::Quotierung& q : {quotas::Quotierung{db::Decimal(101), 5, 2026}, quotas::Quotierung{db::Decimal(10), 13, 2026},
                                         quotas::Quotierung{db::Decimal(-5), 5, 2026}}) {
        EXPECT_FALSE(quotas::quotieren(*ss, {auf}, q));
        EXPECT_EQ(quoten(auf), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsquotenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
