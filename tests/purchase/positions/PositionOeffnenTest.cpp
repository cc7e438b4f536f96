// Opening the purchase position editor: numbering, copies, deleted positions, the order link
// typed by number and the article typed by number.
#include "purchase/positions/Artikelvorschlaege.h"
#include "purchase/positions/Auftragszuordnung.h"
#include "platform/db/SqlText.h"
#include "purchase/positions/PositionOeffnen.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;

namespace {

class PositionOeffnenTest : public test::PositionsTest {};

TEST_P(PositionOeffnenTest, NewPositionTakesTheNextNumber) {
    const struct {
        std::vector<const char*> vorhanden;
        const char* erwartet;
    } faelle[] = {
        {{}, "001"},
        {{"001", "002", "010"}, "011"},
        {{"2a"}, "003"},
        {{"x", "001"}, "002"},
    };
    f().insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_cbez, Value("kg")}, {F::mengeneinheit::ein_ntyp, Value(3)}});
    const qint64 stueck = f().insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_cbez, Value("Stk")}, {F::mengeneinheit::ein_ntyp, Value(4)}});
    for (const auto& fall : faelle) {
        const qint64 doc = beleg(1, 0, {{S::bes_dldate, Value(QDate(2026, 5, 4))}, {S::bes_nextid, Value("PA-7")}});
        for (const char* npos : fall.vorhanden)
            position(doc, {{B::bdt_npos, Value(npos)}});
        db::DataSession s(db());
        const purchase::positions::PositionGeoeffnet r = purchase::positions::positionOeffnen(s, 0, doc);
        ASSERT_TRUE(r.ok);
        db::Cursor& c = *s.cursor(n(B::kTable));
        EXPECT_EQ(c.value(n(B::bdt_npos)).toString(), QString::fromUtf8(fall.erwartet));
        EXPECT_EQ(c.id(), r.bdtid);
        EXPECT_EQ(c.value(n(B::bdt_nvpe)).toInt(), 1);
        EXPECT_EQ(c.value(n(B::bdt_nzeugnis)).toInt(), 1);
        EXPECT_EQ(c.value(n(B::bdt_dldate)).toDate(), QDate(2026, 5, 4));
        EXPECT_EQ(c.value(n(B::bdt_neinid)).toInt(), stueck);
        EXPECT_EQ(c.value(n(B::bdt_neinid2)).toInt(), stueck);
        EXPECT_EQ(r.titel, QStringLiteral("PA-7  Preisanfrage"));
        // Serial row 1 stands in the buffer for the "Serien-Nr." field.
        db::Cursor& serien = *s.cursor(n(F::serials::kTable));
        ASSERT_EQ(serien.rowCount(), 1);
        serien.first();
        EXPECT_EQ(serien.value(n(F::serials::ser_nlfd)).toInt(), 1);
        EXPECT_EQ(serien.value(n(F::serials::ser_nbdtid)).toInt(), r.bdtid);
    }
}

TEST_P(PositionOeffnenTest, CopyOfADeliveredPositionKeepsQuantityPricesAndSalesLinksOnly) {
    const qint64 doc = beleg(0);
    const qint64 quelle = position(doc, {{B::bdt_npos, Value("001")},        {B::bdt_nmenge, Value::numeric(dec("12"), 3)},
                                         {B::bdt_npreis2, Value::numeric(dec("4.5"), 2)}, {B::bdt_npreis, Value::numeric(dec("4.05"), 2)},
                                         {B::bdt_naufid, Value(31)},          {B::bdt_nadtid, Value(32)},
                                         {B::bdt_nmenge2, Value::numeric(dec("12"), 3)}, {B::bdt_nmenge3, Value::numeric(dec("2"), 3)},
                                         {B::bdt_dldate2, Value(QDate(2026, 2, 1))}, {B::bdt_cgunr, Value("G1")}, {B::bdt_crgnr, Value("R1")},
                                         {B::bdt_clsnr, Value("LS1")},        {B::bdt_mreklamation, Value::memo(QStringLiteral("Kratzer"))},
                                         {B::bdt_lgeprueft, Value(true)},     {B::bdt_nlplid, Value(5)}, {B::bdt_nstuid, Value(6)},
                                         {B::bdt_nparent, Value(7)},          {B::bdt_nparent2, Value(8)}, {B::bdt_nparent3, Value(9)},
                                         {B::bdt_mpos, Value::memo(QStringLiteral("Blech"))}, {B::bdt_nzeugnis, Value(3)}});
    frame::ScriptedMessageService messages;
    db::DataSession s(db());
    const auto r = purchase::positions::positionOeffnen(s, 0, doc, quelle);
    ASSERT_TRUE(r.ok) << messages.shownTexts().join(QStringLiteral("|")).toStdString();
    ASSERT_NE(r.bdtid, quelle);
    db::Cursor& c = *s.cursor(n(B::kTable));
    EXPECT_EQ(c.value(n(B::bdt_npos)).toString(), QStringLiteral("002"));
    EXPECT_EQ(c.value(n(B::bdt_nmenge)).toDecimal(), dec("12"));
    EXPECT_EQ(c.value(n(B::bdt_npreis2)).toDecimal(), dec("4.5"));
    EXPECT_EQ(c.value(n(B::bdt_npreis)).toDecimal(), dec("4.05"));
    EXPECT_EQ(c.value(n(B::bdt_naufid)).toInt(), 31);
    EXPECT_EQ(c.value(n(B::bdt_nadtid)).toInt(), 32);
    EXPECT_EQ(c.value(n(B::bdt_mpos)).toString(), QStringLiteral("Blech"));
    EXPECT_EQ(c.value(n(B::bdt_nzeugnis)).toInt(), 3);
    for (const char* leer : {B::bdt_nmenge2, B::bdt_nmenge3, B::bdt_nlplid, B::bdt_nstuid, B::bdt_nparent, B::bdt_nparent2, B::bdt_nparent3})
        EXPECT_TRUE(c.value(n(leer)).toDecimal().isZero()) << leer;
    for (const char* leer : {B::bdt_cgunr, B::bdt_crgnr, B::bdt_clsnr, B::bdt_mreklamation})
        EXPECT_TRUE(c.value(n(leer)).toString().trimmed().isEmpty()) << leer;
    EXPECT_FALSE(c.value(n(B::bdt_dldate2)).toDate().isValid());
    EXPECT_FALSE(c.value(n(B::bdt_lgeprueft)).toBool());
}

TEST_P(PositionOeffnenTest, RefusedOpenings) {
    const qint64 doc = beleg(0);
    const qint64 weg = position(doc);
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", B::kTable, B::bdt_nid).arg(db().trueLiteral()), {weg});
    const qint64 ohneBeleg = position(999);
    const struct {
        const char* name;
        qint64 nid, nbesid, nbdtid2;
        QStringList meldungen;
    } faelle[] = {
        {"no document for a new position", 0, 0, 0, {}},
        {"deleted meanwhile", weg, doc, 0, {QStringLiteral("Position wurde zwischenzeitlich gelöscht! ")}},
        {"never there", 424242, doc, 0, {QStringLiteral("Position nicht gefunden")}},
        {"copy of a missing position", 0, doc, 424242, {QStringLiteral("Position nicht gefunden")}},
        {"document missing", ohneBeleg, 0, 0, {QStringLiteral("interner Fehler")}},
    };
    for (const auto& fall : faelle) {
        frame::ScriptedMessageService messages;
        db::DataSession s(db());
        EXPECT_FALSE(purchase::positions::positionOeffnen(s, fall.nid, fall.nbesid, fall.nbdtid2).ok) << fall.name;
        EXPECT_EQ(messages.shownTexts(), fall.meldungen) << fall.name;
        EXPECT_FALSE(s.hasPendingChanges()) << fall.name;
    }
}

TEST_P(PositionOeffnenTest, ExistingPositionWithoutPackSizeCountsOne) {
    const qint64 doc = beleg(0);
    const qint64 pos = position(doc, {{B::bdt_nvpe, Value(0)}});
    f().insert(F::serials::kTable, {{F::serials::ser_nbdtid, Value(pos)}, {F::serials::ser_nlfd, Value(1)}, {F::serials::ser_cser, Value("S1")}});
    db::DataSession s(db());
    ASSERT_TRUE(purchase::positions::positionOeffnen(s, pos, doc).ok);
    EXPECT_EQ(s.cursor(n(B::kTable))->value(n(B::bdt_nvpe)).toInt(), 1);
    EXPECT_EQ(s.cursor(n(F::serials::kTable))->rowCount(), 1) << "the stored row 1 is used";
}

TEST_P(PositionOeffnenTest, TypedOrderNumberFindsOneDocumentOrSaysWhy) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    const qint64 eins = f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-100")}});
    f().insert(D::kTable, {{D::adt_naufid, Value(eins)}, {D::adt_npos, Value("1")}, {D::adt_lstorno, Value(true)}});
    const qint64 zwei = f().insert(D::kTable, {{D::adt_naufid, Value(eins)}, {D::adt_npos, Value("2")}, {D::adt_cposlv, Value("01.02")}});
    f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-200")}});
    f().insert(A::kTable, {{A::auf_cfaufnr, Value("a-200")}});
    const qint64 leer = f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-300")}});
    const struct {
        const char* nummer;
        bool ok;
        qint64 naufid, nadtid;
        const char* meldung;
    } faelle[] = {
        {"a-100 ", true, eins, zwei, ""},
        {"A-300", true, leer, 0, ""},
        {"A-999", false, 0, 0, "Auftrag nicht gefunden"},
        {"A-200", false, 0, 0, "Auftrag nicht eindeutig"},
        {"", false, 0, 0, "Auftrag nicht gefunden"},
    };
    for (const auto& fall : faelle) {
        const auto r = purchase::positions::auftragZuordnen(db(), QString::fromUtf8(fall.nummer));
        EXPECT_EQ(r.ok, fall.ok) << fall.nummer;
        EXPECT_EQ(r.naufid, fall.naufid) << fall.nummer;
        EXPECT_EQ(r.nadtid, fall.nadtid) << fall.nummer;
        EXPECT_EQ(r.meldung, QString::fromUtf8(fall.meldung)) << fall.nummer;
    }
    EXPECT_EQ(purchase::positions::auftragspositionZuordnen(db(), eins, QStringLiteral("2")), zwei);
    EXPECT_EQ(purchase::positions::auftragspositionZuordnen(db(), eins, QStringLiteral("01.02")), zwei);
    EXPECT_EQ(purchase::positions::auftragspositionZuordnen(db(), eins, QStringLiteral("1")), 0) << "cancelled";
}

// The order-link box: the sales position's document and number first, then the position's own
// document link, then the purchase document's sales document, then its order text.
TEST_P(PositionOeffnenTest, OrderLinkShowsTheNearestSalesReference) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    const qint64 eins = f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-100")}});
    const qint64 zwei = f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-200")}});
    const qint64 lv = f().insert(D::kTable, {{D::adt_naufid, Value(eins)}, {D::adt_npos, Value("2")}, {D::adt_cposlv, Value("01.02")}});
    const qint64 ohneLv = f().insert(D::kTable, {{D::adt_naufid, Value(eins)}, {D::adt_npos, Value("3")}});
    const qint64 mitAuftrag = beleg(0, 0, {{S::bes_naufid, Value(zwei)}, {S::bes_caufnr, Value("K-1")}});
    const qint64 mitText = beleg(0, 0, {{S::bes_caufnr, Value("K-77")}});
    const struct {
        qint64 nadtid, naufid, nbesid;
        const char *vorgang, *position;
    } faelle[] = {
        {lv, zwei, mitAuftrag, "A-100", "01.02"}, {ohneLv, 0, mitText, "A-100", "3"}, {0, eins, mitAuftrag, "A-100", ""},
        {0, 0, mitAuftrag, "A-200", ""},         {0, 0, mitText, "K-77", ""},          {424242, 0, mitText, "K-77", ""},
    };
    for (const auto& fall : faelle) {
        const auto a = purchase::positions::auftragsanzeige(db(), fall.nadtid, fall.naufid, fall.nbesid);
        EXPECT_EQ(a.vorgang, QString::fromUtf8(fall.vorgang)) << fall.nadtid << ' ' << fall.naufid;
        EXPECT_EQ(a.position, QString::fromUtf8(fall.position)) << fall.nadtid << ' ' << fall.naufid;
    }
}

TEST_P(PositionOeffnenTest, ArticleNumberSuggestionsAndLookup) {
    namespace R = F::artikel;
    const auto artikel = [&](const char* nnr, int fert, bool erledigt = false, const char* ckbez = "x") {
        return f().insert(R::kTable, {{R::art_nnr, Value(nnr)}, {R::art_nfert, Value(fert)}, {R::art_lerledigt, Value(erledigt)}, {R::art_ckbez, Value(ckbez)}});
    };
    const qint64 blech = artikel("BL-100", 0, false, "Blech");
    const qint64 baugruppe = artikel("bl-200", 2);
    const qint64 produkt = artikel("BL-300", 1);
    artikel("BL-400", 0, true);
    artikel("XBL-1", 0);
    artikel("BL_9", 0);
    using purchase::positions::artikelVorschlaege;
    const auto ids = [](const std::vector<purchase::positions::Artikelvorschlag>& v) {
        std::vector<qint64> out;
        for (const auto& a : v)
            out.push_back(a.nid);
        return out;
    };
    EXPECT_TRUE(artikelVorschlaege(db(), QStringLiteral("bl"), false).empty()) << "two characters";
    EXPECT_EQ(ids(artikelVorschlaege(db(), QStringLiteral("bl-"), false)), (std::vector<qint64>{blech, baugruppe}));
    // Machine collation: upper case before lower case.
    EXPECT_EQ(ids(artikelVorschlaege(db(), QStringLiteral("BL-"), true)), (std::vector<qint64>{blech, produkt, baugruppe}));
    EXPECT_EQ(artikelVorschlaege(db(), QStringLiteral("bl-1"), false).front().ckbez, QStringLiteral("Blech"));
    EXPECT_TRUE(artikelVorschlaege(db(), QStringLiteral("bl%"), false).empty()) << "no wildcard";
    EXPECT_EQ(purchase::positions::artikelZurNummer(db(), QStringLiteral("bl-100"), false), blech);
    EXPECT_EQ(purchase::positions::artikelZurNummer(db(), QStringLiteral("BL-300"), false), 0);
    EXPECT_EQ(purchase::positions::artikelZurNummer(db(), QStringLiteral("BL-400"), true), 0) << "done";
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionOeffnenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
