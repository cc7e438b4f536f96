// The fields of a purchase position that follow from others: dimension text, weight and prices
// after a measure, the price and links after a quantity, the price update and the article take-over.
#include "articles/MengeBerechnen.h"
#include "purchase/positions/Positionsrechnung.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace E = F::mengeneinheit;
namespace L = F::auftragbestell;
namespace P = F::artlief;
namespace R = F::artikel;

namespace {

// Each test inserts its rows through f(), opens one position in a session and lets the functions
// under test work on that row. Results are read from the cursor, or through wert() and f().count()
// where the stored row matters.
class PositionsrechnungTest : public test::PositionsTest {
protected:
    void SetUp() override {
        PositionsTest::SetUp();
        // The tests tell units apart by ein_ntyp as well as by name: 1 for the metre, 4 for the
        // piece, and 3 for the kilogram in the pack test.
        meter_ = f().insert(E::kTable, {{E::ein_cbez, Value("m")}, {E::ein_ntyp, Value(1)}});
        stueck_ = f().insert(E::kTable, {{E::ein_cbez, Value("Stk")}, {E::ein_ntyp, Value(4)}});
    }
    // The functions under test receive the session and no cursor, so the row must be open under
    // the table's own name and current before they are called. The returned reference belongs to
    // the session and must not be used after it.
    db::Cursor& oeffnen(db::DataSession& s, qint64 pos) {
        db::Cursor& c = s.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos));
        c.first();
        return c;
    }
    qint64 meter_ = 0, stueck_ = 0;
};

TEST_P(PositionsrechnungTest, LeavingAMeasureRebuildsTheTextAndCommitsWithPrices) {
    // The price unit is the metre and the quantity unit the piece, so the price per piece has to
    // come from the length. The old text "alt" is there to show that typing a measure removes it.
    const qint64 pos = position(beleg(0), {{B::bdt_neinid, Value(meter_)}, {B::bdt_neinid2, Value(stueck_)}, {B::bdt_nmenge, Value::numeric(dec("2"), 3)},
                                           {B::bdt_npreis2, Value::numeric(dec("10"), 2)}, {B::bdt_nvpe, Value(1)}, {B::bdt_cabmess, Value("alt")}});
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    articles::Kalkulation kalk(s);
    // The measure is in millimetres: 2500 mm are 2.5 m, and 2.5 times bdt_npreis2 of 10 gives 25.
    // The quantity of 2 does not enter that price.
    c.setValue(n(B::bdt_nhoch), Value::numeric(dec("2500"), 2));
    // The order matters: first the new value in the buffer, then massEingegeben, which empties the
    // text, then massVerlassen, which fills the empty text again.
    purchase::positions::massEingegeben(s);
    EXPECT_TRUE(c.value(n(B::bdt_cabmess)).toString().isEmpty()) << "typing empties the text";
    purchase::positions::massVerlassen(s, kalk);
    const QString text = c.value(n(B::bdt_cabmess)).toString();
    // The expected text uses the German thousands point and drops the two decimals of the field.
    EXPECT_EQ(text, QStringLiteral("Länge 2.500 mm"));
    // The test never commits itself, so finding the text in the table proves that massVerlassen
    // did.
    EXPECT_EQ(wert(B::kTable, pos, B::bdt_cabmess).toString(), text) << "committed on leaving";
    EXPECT_EQ(c.value(n(B::bdt_npreiso)).toDecimal(), dec("25")) << "2.5 m at 10 per metre";
    EXPECT_EQ(c.value(n(B::bdt_npreis)).toDecimal(), dec("25"));
    // A text typed by hand survives leaving; a later measure replaces it.
    c.setValue(n(B::bdt_cabmess), Value("nach Zeichnung"));
    // No massEingegeben comes before this call, so the text is not empty and has to stay as typed.
    purchase::positions::massVerlassen(s, kalk);
    EXPECT_EQ(c.value(n(B::bdt_cabmess)).toString(), QStringLiteral("nach Zeichnung"));
    c.setValue(n(B::bdt_nhoch), Value::numeric(dec("3000"), 2));
    purchase::positions::massEingegeben(s);
    purchase::positions::massVerlassen(s, kalk);
    EXPECT_EQ(c.value(n(B::bdt_cabmess)).toString(), QStringLiteral("Länge 3.000 mm"));
    EXPECT_EQ(c.value(n(B::bdt_npreis)).toDecimal(), dec("30"));
}

TEST_P(PositionsrechnungTest, ManualWeightSurvivesTheRecalculation) {
    // The article weighs 2 and the position 7.5, so the result shows which source won. bdt_lman
    // decides: set, it protects the typed weight; cleared, the next recalculation takes the
    // article's.
    const qint64 artikel = f().insert(R::kTable, {{R::art_ngew, Value::numeric(dec("2"), 4)}, {R::art_neinid, Value(stueck_)}, {R::art_neinid2, Value(stueck_)}});
    const qint64 pos = position(beleg(0), {{B::bdt_nartid, Value(artikel)}, {B::bdt_neinid, Value(stueck_)}, {B::bdt_neinid2, Value(stueck_)},
                                           {B::bdt_ngew, Value::numeric(dec("7.5"), 3)}, {B::bdt_lman, Value(true)}});
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    articles::Kalkulation kalk(s);
    purchase::positions::positionNeuBerechnen(s, kalk);
    EXPECT_EQ(c.value(n(B::bdt_ngew)).toDecimal(), dec("7.5"));
    c.setValue(n(B::bdt_lman), Value(false));
    purchase::positions::positionNeuBerechnen(s, kalk);
    EXPECT_EQ(c.value(n(B::bdt_ngew)).toDecimal(), dec("2")) << "the article's weight once unticked";
}

TEST_P(PositionsrechnungTest, ChangedQuantityRepricesAndAppendsTheRestLink) {
    const qint64 lieferant = 501;
    const qint64 artikel = f().insert(R::kTable, {{R::art_ckbez, Value("Winkel")}});
    // Two price rows of one supplier: 5 from a minimum of 0 and 4 from a minimum of 8. A quantity
    // of 5 reaches just the first; 8 reaches the second too, which also proves that the minimum
    // itself counts as reached.
    f().insert(P::kTable, {{P::arl_nartid, Value(artikel)}, {P::arl_nadrid, Value(lieferant)}, {P::arl_nmmenge, Value::numeric(dec("0"), 2)},
                           {P::arl_npreis2, Value::numeric(dec("5"), 2)}, {P::arl_npreis, Value::numeric(dec("5"), 2)}, {P::arl_cartnr, Value("W-1")}});
    f().insert(P::kTable, {{P::arl_nartid, Value(artikel)}, {P::arl_nadrid, Value(lieferant)}, {P::arl_nmmenge, Value::numeric(dec("8"), 2)},
                           {P::arl_npreis2, Value::numeric(dec("4"), 2)}, {P::arl_npreis, Value::numeric(dec("4"), 2)}, {P::arl_cartnr, Value("W-8")}});
    const qint64 doc = beleg(0, lieferant);
    const qint64 pos = position(doc, {{B::bdt_nartid, Value(artikel)}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)}});
    // The existing link covers the full quantity of 5. Raising the position to 8 leaves 8 - 5 = 3
    // uncovered, and that rest is expected as a second link with aub_nadtid 0 instead of 77.
    f().insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}, {L::aub_nadtid, Value(77)}});
    const auto beleg = purchase::positions::belegdaten(db(), doc);
    ASSERT_TRUE(beleg.da);
    // Counts in the database, not in the session, so a new link must already be stored when
    // mengeGeaendert returns.
    const auto links = [&] { return f().count(L::kTable, QStringLiteral("aub_nbdtid = ?"), {pos}); };
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    c.setValue(n(B::bdt_nmenge), Value::numeric(dec("8"), 3));
    purchase::positions::mengeGeaendert(s, beleg);
    EXPECT_EQ(c.value(n(B::bdt_npreis2)).toDecimal(), dec("4")) << "the price of the higher minimum";
    EXPECT_EQ(c.value(n(B::bdt_cartnr)).toString(), QStringLiteral("W-8"));
    EXPECT_EQ(links(), 2);
    EXPECT_EQ(f().count(L::kTable, QStringLiteral("aub_nbdtid = ? AND aub_nmenge = 3 AND aub_nadtid = 0"), {pos}), 1);
    // Lowered to 4: the links stay as they are (5 and 3).
    c.setValue(n(B::bdt_nmenge), Value::numeric(dec("4"), 3));
    // The links now add up to 8, twice the new quantity of 4. Lowering neither shortens nor
    // removes one.
    purchase::positions::mengeGeaendert(s, beleg);
    EXPECT_EQ(links(), 2);
    EXPECT_EQ(f().count(L::kTable, QStringLiteral("aub_nbdtid = ? AND aub_nmenge = 5"), {pos}), 1);
}

TEST_P(PositionsrechnungTest, ArticleTakeOverAndPriceUpdate) {
    const qint64 lieferant = 501;
    // bdt_npreis2 is expected to fall back to art_nek, 3.2, because no artlief row exists yet for
    // this article and supplier 501.
    const qint64 artikel = f().insert(R::kTable, {{R::art_ckbez, Value("Flachstahl")}, {R::art_nbreit, Value::numeric(dec("40"), 2)}, {R::art_cwerks, Value("S235")},
                                                  {R::art_neinid, Value(meter_)}, {R::art_neinid2, Value(stueck_)}, {R::art_nek, Value::numeric(dec("3.2"), 2)}});
    const qint64 doc = beleg(0, lieferant);
    const qint64 pos = position(doc, {{B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    const auto beleg = purchase::positions::belegdaten(db(), doc);
    db::DataSession s(db());
    db::Cursor& c = oeffnen(s, pos);
    // The call fills the open row from the article: the name goes into both bdt_cprodukt and
    // bdt_mpos, and measures, material and units follow. The position must therefore be current in
    // the session beforehand.
    ASSERT_TRUE(purchase::positions::artikelEintragen(s, artikel, beleg));
    EXPECT_EQ(c.value(n(B::bdt_nartid)).toInt(), artikel);
    EXPECT_EQ(c.value(n(B::bdt_cprodukt)).toString(), QStringLiteral("Flachstahl"));
    EXPECT_EQ(c.value(n(B::bdt_mpos)).toString(), QStringLiteral("Flachstahl"));
    EXPECT_EQ(c.value(n(B::bdt_nbreit)).toDecimal(), dec("40"));
    EXPECT_EQ(c.value(n(B::bdt_cwerks)).toString(), QStringLiteral("S235"));
    EXPECT_EQ(c.value(n(B::bdt_neinid)).toInt(), meter_);
    EXPECT_EQ(c.value(n(B::bdt_npreis2)).toDecimal(), dec("3.2")) << "no supplier price: the article's";
    EXPECT_FALSE(c.value(n(B::bdt_cabmess)).toString().isEmpty());
    // False means that no supplier price was found. The caller can rely on the row being
    // unchanged, so 3.2 is still there.
    EXPECT_FALSE(purchase::positions::preisAktualisieren(s, beleg)) << "nothing found: the prices stay";
    EXPECT_EQ(c.value(n(B::bdt_npreis2)).toDecimal(), dec("3.2"));
    // Inserted while the session is already open, so the next call has to look the price up in the
    // database afresh.
    f().insert(P::kTable, {{P::arl_nartid, Value(artikel)}, {P::arl_nadrid, Value(lieferant)}, {P::arl_npreis2, Value::numeric(dec("2.9"), 2)},
                           {P::arl_npreis, Value::numeric(dec("2.9"), 2)}, {P::arl_nrab, Value::numeric(dec("3"), 2)}, {P::arl_cartnr, Value("FL-40")}});
    ASSERT_TRUE(purchase::positions::preisAktualisieren(s, beleg));
    // The discount of 3 is copied into its own field and not taken off here: bdt_npreis2 becomes
    // the plain 2.9.
    EXPECT_EQ(c.value(n(B::bdt_npreis2)).toDecimal(), dec("2.9"));
    EXPECT_EQ(c.value(n(B::bdt_nrab)).toDecimal(), dec("3"));
    EXPECT_EQ(c.value(n(B::bdt_cartnr)).toString(), QStringLiteral("FL-40"));
    EXPECT_FALSE(purchase::positions::artikelEintragen(s, 424242, beleg));
}

TEST_P(PositionsrechnungTest, PacksFixTheQuantity) {
    namespace V = F::verpackungseinheiten;
    namespace AV = F::artikel_vpe;
    const qint64 kg = f().insert(E::kTable, {{E::ein_cbez, Value("kg")}, {E::ein_ntyp, Value(3)}});
    const qint64 karton = f().insert(V::kTable, {{V::vpe_cbez, Value("Karton")}});
    const qint64 palette = f().insert(V::kTable, {{V::vpe_cbez, Value("Palette")}});
    // The two articles differ in their quantity unit, pieces against kilograms, and this alone
    // leads to the different quantities expected below.
    const qint64 schrauben = f().insert(R::kTable, {{R::art_neinid2, Value(stueck_)}});
    const qint64 granulat = f().insert(R::kTable, {{R::art_neinid2, Value(kg)}});
    const qint64 ohne = f().insert(R::kTable, {});
    qint64 eintrag = 0;
    // The pallet goes in before the carton, so a list starting with the carton cannot simply
    // follow insertion order. After the loop eintrag holds the last insert, the carton row of
    // granulat, which the list check and both positions below use.
    for (qint64 artikel : {schrauben, granulat}) {
        f().insert(AV::kTable, {{AV::avp_nartid, Value(artikel)}, {AV::avp_nvpeid, Value(palette)}, {AV::avp_nmenge, Value::numeric(dec("100"), 2)}});
        eintrag = f().insert(AV::kTable, {{AV::avp_nartid, Value(artikel)}, {AV::avp_nvpeid, Value(karton)}, {AV::avp_nmenge, Value::numeric(dec("10"), 2)}});
    }
    const auto liste = purchase::positions::verpackungsListe(db(), granulat);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].bezeichnung, QStringLiteral("Karton(10)"));
    // An article's own pack is offered with the positive id of its artikel_vpe row. General units
    // carry a negative id, so the one field bdt_nvpeid can hold either kind.
    EXPECT_EQ(liste[0].wert, eintrag);
    const auto allgemein = purchase::positions::verpackungsListe(db(), ohne);
    ASSERT_EQ(allgemein.size(), 2u);
    EXPECT_EQ(allgemein[0].wert, -karton) << "general units by name, minus their id";
    const qint64 doc = beleg(0);
    const auto b = purchase::positions::belegdaten(db(), doc);
    // Both positions have 3 packs of 10. The article counted in pieces gets 3 * 10 = 30; the one
    // kept in kilograms gets 3, the number of packs.
    for (const auto& [artikel, erwartet] : {std::pair{schrauben, "30"}, std::pair{granulat, "3"}}) {
        const qint64 pos = position(doc, {{B::bdt_nartid, Value(artikel)}, {B::bdt_nvpemenge, Value::numeric(dec("3"), 2)},
                                          {B::bdt_nvpemenge2, Value::numeric(dec("10"), 2)}, {B::bdt_nvpeid, Value(eintrag)}, {B::bdt_neinid2, Value(kg)}});
        db::DataSession s(db());
        db::Cursor& c = oeffnen(s, pos);
        EXPECT_TRUE(purchase::positions::verpackungAnwenden(s, b));
        EXPECT_EQ(c.value(n(B::bdt_nmenge)).toDecimal(), dec(erwartet));
        // Both positions start with kilograms as their unit, so pieces here prove that the call
        // replaced it.
        EXPECT_EQ(c.value(n(B::bdt_neinid2)).toInt(), stueck_) << "counted in pieces";
        // The sign decides the result: a negative id stands for a general unit, and the function
        // answers false.
        c.setValue(n(B::bdt_nvpeid), Value(-karton));
        EXPECT_FALSE(purchase::positions::verpackungAnwenden(s, b)) << "a general unit leaves it typable";
    }
}

// TEST_P bodies run just for the parameters named here, once per engine. Without this line the
// suite would have none to run with.
INSTANTIATE_TEST_SUITE_P(Engines, PositionsrechnungTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
