// Partial deliveries of a purchase position: the take-over of a single delivery, the summary in
// the position, and the claimed quantity spread over the deliveries.
#include "purchase/positions/Teillieferungen.h"
#include "stock/StockRecords.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;

namespace {

// Differs from the 21 and 22 stored as persons on the deliveries below, so a check can tell
// whether a value came from the caller or from a delivery row.
constexpr int kUser = 7;

// The helpers sit on two sides: oeffnen works in a session, while lieferung writes and reklamiert
// reads the database directly. A change made in a session therefore shows in reklamiert only once
// it has been saved.
class TeillieferungenTest : public test::PositionsTest {
protected:
    // The cursor carries the table's own name and stands on the position's row.
    // reklamationVerteilen is given no position key, so this row is how it learns which position
    // is meant. The reference must not outlive the session.
    db::Cursor& oeffnen(db::DataSession& s, qint64 pos) {
        db::Cursor& c = s.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos));
        c.first();
        return c;
    }
    // The extra values are appended behind the position key and the quantity. Pass other columns
    // only, otherwise the list names the same column twice.
    qint64 lieferung(qint64 pos, const char* menge, const stock::FieldValues& more = {}) {
        stock::FieldValues v = {{T::tei_nbdtid, Value(pos)}, {T::tei_nmenge, Value::numeric(dec(menge), 3)}};
        v.insert(v.end(), more.begin(), more.end());
        return f().insert(T::kTable, v);
    }
    // Returns the claimed share of each delivery not marked deleted, in key order. The expected
    // lists in the tests depend on that order.
    std::vector<db::Decimal> reklamiert(qint64 pos) {
        std::vector<db::Decimal> out;
        // The literal for false comes from the database object because the same query runs on each
        // engine, while the position key is bound as a parameter.
        QSqlQuery q = db().exec(QStringLiteral("SELECT tei_nmenge3 FROM teillieferungen WHERE tei_nbdtid = ? AND row_deleted = %1 ORDER BY tei_nid")
                                    .arg(db().falseLiteral()),
                                {pos});
        while (q.next())
            out.push_back(stock::toDecimal(q.value(0)));
        return out;
    }
};

// The first case meets all conditions for a take-over: a delivery note and a delivered quantity
// above 0 but below the ordered 100. Each further case breaks one of them and must give an empty
// list.
TEST_P(TeillieferungenTest, OpeningTakesAnOpenSingleDeliveryOver) {
    const struct {
        const char *bestellt, *geliefert, *lsnr;
        int zeilen;
    } faelle[] = {
        {"100", "40", "LS-1", 1},
        {"100", "100", "LS-1", 0},  // delivered in full in one go
        {"100", "40", "", 0},       // no delivery note
        {"100", "0", "LS-1", 0},
    };
    for (const auto& fall : faelle) {
        // A document and position of its own for each case, so that a delivery saved by one case
        // cannot appear in the list of the next.
        const qint64 pos = position(beleg(0), {{B::bdt_nmenge, Value::numeric(dec(fall.bestellt), 3)}, {B::bdt_nmenge2, Value::numeric(dec(fall.geliefert), 3)},
                                               {B::bdt_clsnr, Value(fall.lsnr)}, {B::bdt_dldate2, Value(QDate(2026, 4, 2))}, {B::bdt_ccharge, Value("C9")}});
        db::DataSession s(db());
        oeffnen(s, pos);
        ASSERT_TRUE(purchase::positions::teillieferungenOeffnen(s, pos, kUser));
        const auto liste = purchase::positions::teillieferungenListe(s, pos);
        ASSERT_EQ(int(liste.size()), fall.zeilen) << fall.geliefert << fall.lsnr;
        if (fall.zeilen == 1) {
            // Note, quantity, date and batch come from the position, the person from the call. The
            // position was not marked as checked, hence "Nein".
            EXPECT_EQ(liste[0].lieferschein, QStringLiteral("LS-1"));
            EXPECT_EQ(liste[0].liefermenge, dec("40"));
            EXPECT_EQ(liste[0].lieferdatum, QDate(2026, 4, 2));
            EXPECT_EQ(liste[0].charge, QStringLiteral("C9"));
            EXPECT_EQ(liste[0].perid, kUser);
            EXPECT_EQ(liste[0].geprueft, QStringLiteral("Nein"));
            // Counts the whole table, not just this position. That holds because no earlier case
            // has saved a delivery; a second case expecting a row would need the count narrowed to
            // its position.
            EXPECT_EQ(f().count(T::kTable), 0) << "left for the session's save";
            ASSERT_TRUE(s.commitAll());
            EXPECT_EQ(f().count(T::kTable, QStringLiteral("tei_nbdtid = ?"), {pos}), 1);
        }
    }
}

// The queued answer closes the message box the call raises. Exactly one text is expected along
// with the false result.
TEST_P(TeillieferungenTest, UnknownPositionIsAnInternalError) {
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    EXPECT_FALSE(purchase::positions::teillieferungenOeffnen(s, 4711, kUser));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("interner Fehler")});
}

// Runs the summary with two deliveries, then one, then none on the same cursor, so each stage
// starts from the values the stage before left behind.
TEST_P(TeillieferungenTest, SummaryOfOneOrSeveralDeliveries) {
    const qint64 pos = position(beleg(0), {{B::bdt_nmenge, Value::numeric(dec("100"), 3)}, {B::bdt_dldate2, Value(QDate(2026, 1, 1))}});
    const qint64 erste = lieferung(pos, "40", {{T::tei_lgeprueft, Value(true)}, {T::tei_clsnr, Value("LS-A")}, {T::tei_crgnr, Value("R-A")},
                                               {T::tei_ddatum, Value(QDate(2026, 4, 1))}, {T::tei_nlplid, Value(11)}, {T::tei_nperid, Value(21)}});
    // Only this delivery carries a claim, 5 against none on the first. It therefore sorts ahead,
    // and the first delivery becomes the last row, whose stock place 11 the position takes.
    const qint64 zweite = lieferung(pos, "60", {{T::tei_clsnr, Value("LS-B")}, {T::tei_crgnr, Value("R-B")}, {T::tei_ddatum, Value(QDate(2026, 4, 9))},
                                                {T::tei_nlplid, Value(12)}, {T::tei_nperid, Value(22)}, {T::tei_nmenge3, Value::numeric(dec("5"), 3)}});
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    purchase::positions::teillieferungenZusammenfassen(s, pos, kUser);
    EXPECT_EQ(c.value(n(B::bdt_nmenge2)).toDecimal(), dec("100"));
    EXPECT_EQ(c.value(n(B::bdt_nmenge3)).toDecimal(), dec("5"));
    EXPECT_EQ(c.value(n(B::bdt_clsnr)).toString(), QStringLiteral("diverse"));
    EXPECT_EQ(c.value(n(B::bdt_crgnr)).toString(), QStringLiteral("diverse"));
    EXPECT_FALSE(c.value(n(B::bdt_lgeprueft)).toBool()) << "40 checked of 100";
    EXPECT_EQ(c.value(n(B::bdt_dldate2)).toDate(), QDate(2026, 1, 1)) << "the date stays";
    EXPECT_EQ(c.value(n(B::bdt_nperid2)).toInt(), kUser);
    EXPECT_EQ(c.value(n(B::bdt_nlplid)).toInt(), 11) << "the last row: highest claim first";
    // Deleting one of two: the other's own values instead of "diverse".
    ASSERT_TRUE(purchase::positions::teillieferungLoeschen(s, pos, zweite));
    // Deleting does not renew the summary by itself, so it is called again. With one row left its
    // person 21 and its date replace the caller and the position's old date, and 40 replaces 100.
    purchase::positions::teillieferungenZusammenfassen(s, pos, kUser);
    EXPECT_EQ(c.value(n(B::bdt_nmenge2)).toDecimal(), dec("40"));
    EXPECT_EQ(c.value(n(B::bdt_clsnr)).toString(), QStringLiteral("LS-A"));
    EXPECT_EQ(c.value(n(B::bdt_crgnr)).toString(), QStringLiteral("R-A"));
    EXPECT_EQ(c.value(n(B::bdt_dldate2)).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(c.value(n(B::bdt_nlplid)).toInt(), 11);
    EXPECT_EQ(c.value(n(B::bdt_nperid2)).toInt(), 21);
    EXPECT_FALSE(c.value(n(B::bdt_lgeprueft)).toBool());
    EXPECT_EQ(f().count(T::kTable, QStringLiteral("tei_nbdtid = ?"), {pos}), 1) << "deleting saves the deliveries";
    // Deleting the only one leaves the position as it was.
    ASSERT_TRUE(purchase::positions::teillieferungLoeschen(s, pos, erste));
    purchase::positions::teillieferungenZusammenfassen(s, pos, kUser);
    // With no delivery left the summary writes nothing: the 40 is still the result of the previous
    // call, not a reset to 0.
    EXPECT_EQ(c.value(n(B::bdt_nmenge2)).toDecimal(), dec("40"));
}

// Checked are 40 + 60 = 100 of 100 ordered, which is enough for the mark. If the claimed 60 were
// taken off, only 40 would remain and the mark would be missing.
TEST_P(TeillieferungenTest, CheckedDeliveriesReachingTheOrderedQuantityMarkTheInvoice) {
    const qint64 pos = position(beleg(0), {{B::bdt_nmenge, Value::numeric(dec("100"), 3)}});
    lieferung(pos, "40", {{T::tei_lgeprueft, Value(true)}});
    lieferung(pos, "60", {{T::tei_lgeprueft, Value(true)}, {T::tei_nmenge3, Value::numeric(dec("60"), 3)}});
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    purchase::positions::teillieferungenZusammenfassen(s, pos, kUser);
    EXPECT_TRUE(c.value(n(B::bdt_lgeprueft)).toBool()) << "claims do not reduce the checked sum";
    // A new delivery stands in the session at once.
    const qint64 neu = purchase::positions::teillieferungNeu(s, pos, kUser);
    // The new row already has a usable key and is listed as the third delivery although nothing
    // has been committed.
    EXPECT_GT(neu, 0);
    EXPECT_EQ(purchase::positions::teillieferungenListe(s, pos).size(), 3u);
}

// A plain test without an engine, since the function works on numbers alone. Of 5 claimed the
// first delivery takes its full 4 and the second the remaining 1; of 12 they take 4 and 6, and the
// last 2 appear in no share.
TEST(ReklamationTest, ClaimedQuantitySpreadsInOrder) {
    const struct {
        std::vector<const char*> geliefert;
        const char* reklamiert;
        std::vector<const char*> anteile;
    } faelle[] = {
        {{"4", "6"}, "5", {"4", "1"}},
        {{"4", "6"}, "12", {"4", "6"}},  // the surplus stays on the position
        {{"4", "6"}, "0", {"0", "0"}},
        {{"10"}, "3", {"3"}},
    };
    for (const auto& f : faelle) {
        std::vector<db::Decimal> g, erwartet;
        for (const char* x : f.geliefert)
            g.push_back(dec(x));
        for (const char* x : f.anteile)
            erwartet.push_back(dec(x));
        EXPECT_EQ(purchase::positions::reklamationAufteilen(g, dec(f.reklamiert)), erwartet) << f.reklamiert;
    }
}

TEST_P(TeillieferungenTest, ClaimedQuantityGoesOntoTheDeliveries) {
    // Without deliveries: one from the position itself, dated and received by the current user.
    const qint64 ohne = position(beleg(0), {{B::bdt_nmenge, Value::numeric(dec("10"), 3)}, {B::bdt_nmenge2, Value::numeric(dec("10"), 3)},
                                            {B::bdt_nmenge3, Value::numeric(dec("3"), 3)}, {B::bdt_dldate2, Value(QDate(2026, 4, 2))}});
    {
        db::DataSession s(db());
        oeffnen(s, ohne);
        ASSERT_TRUE(purchase::positions::reklamationVerteilen(s, kUser));
    }
    // The session is closed before reading, and no commit was called: the distribution saves the
    // delivery it creates.
    EXPECT_EQ(reklamiert(ohne), (std::vector<db::Decimal>{dec("3")}));
    EXPECT_EQ(f().count(T::kTable, QStringLiteral("tei_nbdtid = ? AND tei_nmenge = 10 AND tei_nperid = ?"), {ohne, kUser}), 1);
    // Deliveries of 4 and 6: 5 claimed gives 4 and 1, 12 gives 4 and 6.
    const qint64 pos = position(beleg(0), {{B::bdt_nmenge, Value::numeric(dec("10"), 3)}});
    lieferung(pos, "4");
    lieferung(pos, "6");
    // The three quantities run one after another on the same two deliveries. Each run must
    // overwrite the shares of the run before, and the final 0 has to clear 4 and 6 again.
    for (const auto& [menge, erwartet] : {std::pair{"5", std::vector<const char*>{"4", "1"}}, std::pair{"12", std::vector<const char*>{"4", "6"}},
                                          std::pair{"0", std::vector<const char*>{"0", "0"}}}) {
        db::DataSession s(db());
        db::Cursor& c = oeffnen(s, pos);
        // Set in the session only. The distribution must take the claimed quantity from the open
        // row, since the database does not hold it yet.
        c.setValue(n(B::bdt_nmenge3), Value::numeric(dec(menge), 3));
        ASSERT_TRUE(purchase::positions::reklamationVerteilen(s, kUser));
        std::vector<db::Decimal> e;
        for (const char* x : erwartet)
            e.push_back(dec(x));
        EXPECT_EQ(reklamiert(pos), e) << menge;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TeillieferungenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
