// The bill-of-material button of the purchase position: what the position must have, which
// picker is offered, and the line that becomes the position's.
#include "purchase/positions/Stuecklistenzeile.h"
#include "tests/purchase/positions/PositionsTest.h"
#include "tests/support/SchemaTables.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::stueckliste;
namespace D = F::auftragdetail;
namespace R = F::artikel;
namespace K = F::stueckliste2;

namespace {

// The function under test asks the user through two callbacks, zeilen and auftragsstueckliste. The
// tests replace them with lambdas, which shows which picker was offered, with what, and how its
// answer reaches bdt_nstuid.
class StuecklistenzeileTest : public test::PositionsTest {
protected:
    void SetUp() override {
        PositionsTest::SetUp();
        // Static, because each test gets a new fixture object while the created table is meant to
        // serve the following tests too.
        static bool angelegt[2] = {false, false};
        // Slot 0 is SQLite and every other engine shares slot 1. A third engine would need a slot
        // of its own, or its table would not be created.
        bool& fertig = angelegt[GetParam() == db::Engine::SQLite ? 0 : 1];
        if (!fertig) {
            test::createSchemaTables(db(), {"stueckliste2"});
            fertig = true;
        }
        // The table outlives a test, and a leftover row could send a later test to the other
        // picker.
        db().exec(QStringLiteral("DELETE FROM ") + n(K::kTable));
    }
    // The position's row in a session, linked to the sales position.
    db::Cursor& zeile(db::DataSession& s, qint64 adtid) {
        // The position is inserted before the table is opened, so that locateById can find it
        // among the loaded rows.
        const qint64 pos = position(beleg(), {{B::bdt_nadtid, Value(adtid)}});
        db::Cursor& c = s.openTable(n(B::kTable));
        c.locateById(pos);
        return c;
    }
    qint64 verkaufsposition(bool mitBeleg) {
        // The fixed number stands for an order that was not inserted, which gives a sales position
        // without its document.
        const qint64 auf = mitBeleg ? f().insert(F::auftrag::kTable, {}) : 987654;
        return f().insert(D::kTable, {{D::adt_naufid, Value(auf)}});
    }
};

TEST_P(StuecklistenzeileTest, ThePositionNeedsASalesPositionWithDocumentAndCalculation) {
    struct Fall {
        int verkauf;  // 0 none, 1 without its document, 2 with document but no calculation
        QString meldung;
    };
    for (const Fall& fall : {Fall{0, QStringLiteral("Keine Position zugeordnet")}, Fall{1, QStringLiteral("Auftrag  nicht gefunden")},
                             Fall{2, QStringLiteral("Keine Stückliste bei dieser Position")}}) {
        db::DataSession s(db());
        db::Cursor& c = zeile(s, fall.verkauf == 0 ? 0 : verkaufsposition(fall.verkauf == 2));
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultOk);
        // Both callbacks set this flag: the checks must fail before any picker opens. They would
        // return 1, so a wrongly taken answer would also show in bdt_nstuid.
        bool gefragt = false;
        purchase::positions::Stuecklistenwahl w;
        w.zeilen = [&](const auto&) {
            gefragt = true;
            return std::optional<qint64>(1);
        };
        w.auftragsstueckliste = [&](qint64) {
            gefragt = true;
            return qint64(1);
        };
        EXPECT_FALSE(purchase::positions::stuecklistenzeileWaehlen(db(), c, w));
        // The comparison is exact, including the two blanks in the middle of the second message.
        EXPECT_EQ(m.shownTexts(), QStringList{fall.meldung});
        EXPECT_FALSE(gefragt);
        EXPECT_EQ(c.value(n(B::bdt_nstuid)).toInt(), 0);
    }
}

TEST_P(StuecklistenzeileTest, TheTickListOffersTheCalculationsLinesInOrder) {
    const qint64 adtid = verkaufsposition(true);
    // The calculation is an article that points to the sales position through art_nadtid; its
    // lines hang on it through stu_nartid.
    const qint64 kalk = f().insert(R::kTable, {{R::art_nadtid, Value(adtid)}});
    const qint64 teil = f().insert(R::kTable, {{R::art_ckbez, Value("Flansch DN50")}});
    // Inserted first but sorted second, so the expected order proves that stu_nsort decides and
    // not the id. It has no text of its own, which makes the name of the article in stu_nuartid
    // appear.
    const qint64 zweite = f().insert(T::kTable, {{T::stu_nartid, Value(kalk)}, {T::stu_nsort, Value(2)}, {T::stu_cpos, Value("020")},
                                                 {T::stu_nuartid, Value(teil)}, {T::stu_nmenge, Value::numeric(dec("4"), 3)},
                                                 {T::stu_nek, Value::numeric(dec("12.50"), 2)}});
    const qint64 erste = f().insert(T::kTable, {{T::stu_nartid, Value(kalk)}, {T::stu_nsort, Value(1)}, {T::stu_cpos, Value("010")},
                                                {T::stu_cartbez, Value("Rohr 60x3")}});
    // This line belongs to another article and has the lowest sort number, so it would come first
    // if the article were not filtered.
    f().insert(T::kTable, {{T::stu_nartid, Value(kalk + 1000)}, {T::stu_nsort, Value(0)}});
    const std::vector<purchase::positions::Stuecklistenzeile> zeilen = purchase::positions::stuecklistenzeilen(db(), kalk);
    ASSERT_EQ(zeilen.size(), 2u) << "only the calculation article's lines";
    EXPECT_EQ(zeilen[0].nid, erste);
    EXPECT_EQ(zeilen[0].text, QStringLiteral("Rohr 60x3"));
    EXPECT_EQ(zeilen[1].text, QStringLiteral("Flansch DN50")) << "without a line text the component's name";
    EXPECT_EQ(zeilen[1].cpos, QStringLiteral("020"));
    EXPECT_EQ(zeilen[1].menge, dec("4"));
    EXPECT_EQ(zeilen[1].preis, dec("12.50"));

    // Runs once with a picked line and once with an empty answer. Cancelling returns false and
    // keeps the 0 the position had.
    for (const std::optional<qint64>& antwort : {std::optional<qint64>(zweite), std::optional<qint64>()}) {
        db::DataSession s(db());
        db::Cursor& c = zeile(s, adtid);
        purchase::positions::Stuecklistenwahl w;
        w.zeilen = [&](const auto& angeboten) {
            EXPECT_EQ(angeboten.size(), 2u);
            return antwort;
        };
        EXPECT_EQ(purchase::positions::stuecklistenzeileWaehlen(db(), c, w), antwort.has_value());
        EXPECT_EQ(c.value(n(B::bdt_nstuid)).toInt(), antwort.value_or(0)) << "cancelling leaves the position alone";
    }
}

TEST_P(StuecklistenzeileTest, AnOrderBillOfMaterialIsPickedInTheNavigator) {
    const qint64 adtid = verkaufsposition(true);
    const qint64 auf = wert(D::kTable, adtid, D::adt_naufid).toInt();
    // This stueckliste2 row for the sales position is what switches to the navigator. The
    // calculation article inserted next must not win over it.
    f().insert(K::kTable, {{K::st2_nadtid, Value(adtid)}, {K::st2_naufid, Value(auf)}});
    f().insert(R::kTable, {{R::art_nadtid, Value(adtid)}});
    for (const qint64 gewaehlt : {qint64(77), qint64(-1)}) {
        db::DataSession s(db());
        db::Cursor& c = zeile(s, adtid);
        // Starting from 5 shows that the old line is really replaced: 77 is stored as it is, while
        // -1 becomes 0.
        c.setValue(n(B::bdt_nstuid), Value(qint64(5)));
        qint64 beleg = 0;
        purchase::positions::Stuecklistenwahl w;
        w.auftragsstueckliste = [&](qint64 naufid) {
            beleg = naufid;
            return gewaehlt;
        };
        w.zeilen = [](const auto&) -> std::optional<qint64> {
            // ADD_FAILURE records the failure but does not leave the lambda, so a return value is
            // still needed.
            ADD_FAILURE() << "the calculation's lines are not offered";
            return std::nullopt;
        };
        // True even when nothing was picked, unlike a cancelled tick list: here the position has
        // changed, as its line was cleared.
        EXPECT_TRUE(purchase::positions::stuecklistenzeileWaehlen(db(), c, w));
        EXPECT_EQ(beleg, auf);
        EXPECT_EQ(c.value(n(B::bdt_nstuid)).toInt(), std::max<qint64>(0, gewaehlt)) << "nothing picked: no line";
    }
}

TEST_P(StuecklistenzeileTest, TheLineShowsItsPositionAndTheOrderDrawing) {
    const qint64 kopf = f().insert(K::kTable, {{K::st2_czeichnung, Value("Z-4711")}});
    // The drawing is not on the line itself but on the stueckliste2 row that stu_nst2id points to.
    // The second line has no such link and must still show its position number.
    const qint64 mitZeichnung = f().insert(T::kTable, {{T::stu_cpos, Value("030")}, {T::stu_nst2id, Value(kopf)}});
    const qint64 ohne = f().insert(T::kTable, {{T::stu_cpos, Value("040")}});
    using purchase::positions::stuecklistenanzeige;
    EXPECT_EQ(stuecklistenanzeige(db(), mitZeichnung).cpos, QStringLiteral("030"));
    EXPECT_EQ(stuecklistenanzeige(db(), mitZeichnung).zeichnung, QStringLiteral("Z-4711"));
    EXPECT_EQ(stuecklistenanzeige(db(), ohne).cpos, QStringLiteral("040"));
    EXPECT_TRUE(stuecklistenanzeige(db(), ohne).zeichnung.isEmpty());
    // An id of 0, as in a position without a line, gives an empty display.
    EXPECT_TRUE(stuecklistenanzeige(db(), 0).cpos.isEmpty());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, StuecklistenzeileTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
