// Kinds of supplier documents, the document value, position numbers and the open-for-delivery rule.
#include "purchase/BestellArten.h"
#include "purchase/Bestellwert.h"
#include "purchase/OffeneLieferung.h"
#include "purchase/Positionsnummer.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;

TEST(BestellArten, KindAndTypeCodeConvertBothWays) {
    const struct {
        int nstatus, typ;
        const char* caption;
    } table[] = {{0, 12, "Bestellung"},           {1, 19, "Preisanfrage"},        {2, 2012, "Rücksendung"},
                 {3, 3012, "Werkvertrag"},        {4, 4012, "Lageranforderung"}, {5, 5012, "Abrufbestellung"},
                 {6, 1214, "Beistell-Lieferschein"}, {10, 112, "Materialanforderung"}, {11, 119, "Materialanfrage"}};
    for (const auto& row : table) {
        EXPECT_EQ(purchase::statusVonTyp(row.typ), row.nstatus) << row.typ;
        EXPECT_EQ(purchase::typVonStatus(row.nstatus), row.typ) << row.nstatus;
        EXPECT_EQ(QString::fromUtf8(purchase::bestellArt(row.nstatus).caption), QString::fromUtf8(row.caption));
        EXPECT_TRUE(purchase::istBestellTyp(row.typ));
    }
    EXPECT_EQ(purchase::statusVonTyp(11), 0) << "a type code outside the table makes a purchase order";
    EXPECT_FALSE(purchase::istBestellTyp(11));
    EXPECT_EQ(purchase::bestellArt(3).textFlag, nullptr) << "a contract-work order has no texts";
}

TEST(BestellArten, RulesByKind) {
    using Rule = bool (*)(int);
    const struct {
        const char* name;
        Rule rule;
        std::vector<int> kinds;
    } rules[] = {{"stock issue on print", purchase::lagerAusgabeBeiDruck, {2}},
                 {"delivery-date warning", purchase::lieferterminWarnung, {0, 10}},
                 {"release question", purchase::freigabeFrage, {0}},
                 {"purchase-state checks", purchase::bestellstandPruefen, {0, 1}},
                 {"first rating", purchase::zaehltFuerErstbewertung, {0}},
                 {"reason dialog", purchase::journalBegruendung, {0}},
                 {"family list", purchase::familienliste, {1, 5, 10, 11}},
                 {"invoice page", purchase::rechnungsseite, {0, 2, 3}},
                 {"expense account", purchase::kontoPflichtGilt, {0, 1, 2, 3, 4, 5, 10, 11}}};
    for (const auto& r : rules)
        for (int kind : {0, 1, 2, 3, 4, 5, 6, 10, 11})
            EXPECT_EQ(r.rule(kind), std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end()) << r.name << " kind " << kind;
}

TEST(BestellArten, PositionNumbers) {
    const struct {
        QStringList vorhanden;
        const char* naechste;
    } table[] = {{{}, "001"},
                 {{"001", "002"}, "003"},
                 {{"2a", "001"}, "003"},
                 {{"007", "x", ""}, "008"},
                 {{"998"}, "999"},
                 {{"999", "010"}, "1000"}};
    for (const auto& row : table)
        EXPECT_EQ(purchase::naechstePositionsnummer(row.vorhanden), QString::fromLatin1(row.naechste)) << row.vorhanden.join(',').toStdString();
}

TEST(BestellArten, OpenForDelivery) {
    const struct {
        bool storno;
        const char *bestellt, *geliefert, *reklamiert;
        bool offen;
    } table[] = {{false, "10", "4", "0", true},  {false, "10", "10", "0", false}, {false, "10", "10", "2", true},
                 {true, "10", "0", "0", false},  {false, "10", "12", "0", false}};
    for (const auto& r : table)
        EXPECT_EQ(purchase::offenFuerLieferung(r.storno, dec(r.bestellt), dec(r.geliefert), dec(r.reklamiert)), r.offen)
            << r.bestellt << " " << r.geliefert << " " << r.reklamiert << " " << r.storno;
}

TEST(BestellArten, DocumentValue) {
    const struct {
        std::vector<std::pair<const char*, const char*>> positionen;
        const char *rabatt, *fracht, *wert;
    } table[] = {{{{"3", "1.004"}, {"1", "2.00"}}, "10", "5.00", "9.51"},
                 {{}, "10", "5.00", "5.00"},
                 {{{"2", "0.125"}}, "0", "0", "0.25"},
                 {{{"-1", "4.99"}, {"3", "4.99"}}, "0", "0", "9.98"}};
    for (const auto& row : table) {
        std::vector<purchase::WertPosition> p;
        for (const auto& [menge, preis] : row.positionen)
            p.push_back({dec(menge), dec(preis)});
        EXPECT_EQ(purchase::bestellwert(p, dec(row.rabatt), dec(row.fracht)), dec(row.wert)) << row.wert;
    }
}

namespace {
class BestellwertDb : public ::testing::TestWithParam<db::Engine> {};
}  // namespace

// Each product rounded to cents, the discount on the sum rounded, then the freight; cancelled
// positions count; only the document's own positions.
TEST_P(BestellwertDb, TheDocumentValueRoundsEachProductThenTheDiscount) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const qint64 doc = f.insert(S::kTable, {{S::bes_nrab, Value::numeric(dec("10"), 2)}, {S::bes_nfracht, Value::numeric(dec("5.00"), 2)}});
    const qint64 other = f.insert(S::kTable, {});
    f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nmenge, Value::numeric(dec("1.004"), 3)}, {B::bdt_npreis, Value::numeric(dec("3.00"), 2)}});
    f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}, {B::bdt_npreis, Value::numeric(dec("2.00"), 2)},
                         {B::bdt_lstorno, Value(true)}});
    f.insert(B::kTable, {{B::bdt_nbesid, Value(other)}, {B::bdt_nmenge, Value::numeric(dec("7"), 3)}, {B::bdt_npreis, Value::numeric(dec("9"), 2)}});
    EXPECT_EQ(purchase::BestellWert(tenant.db(), doc), dec("9.51"));
    EXPECT_EQ(purchase::BestellWert(tenant.db(), other), dec("63.00"));
    EXPECT_EQ(purchase::BestellWert(tenant.db(), 999999), dec("0"));
    EXPECT_EQ(purchase::naechstePositionsnummer(tenant.db(), doc), QStringLiteral("001")) << "positions without numbers";
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellwertDb, ::testing::ValuesIn(test::engines()), test::EngineParamName());
