// Totals of the capture form by cost kind, with the small-material surcharge.
#include "purchase/materials/Kostensummen.h"
#include "purchase/materials/Materfzeilen.h"

#include <gtest/gtest.h>
#include <vector>

namespace mivo::test {
namespace {

using purchase::materials::KostenZeile;
using db::Decimal;

// Dereferences the parse result without checking it, so the text passed in must be a number that
// Decimal::parse accepts.
Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

// Braced lines read as price unit, cost kind, amount. Price unit 5 makes a line labour whatever
// its kind: {5, 3, 40.00} is labour while {4, 3, 50.00} is outside work, so the first case sums
// 40.00 + 25.50 + 1.00 = 66.50.
TEST(KostensummenTest, LinesCountByPriceUnitAndCostKind) {
    struct Fall {
        const char* name;
        std::vector<KostenZeile> zeilen;
        const char* prozent;
        const char *lohn, *material, *fremd, *aufschlag, *materialkosten;
    };
    // The surcharge is taken on material plus outside work: 10 % of 100.00 + 50.00 is 15.00, and
    // the material costs become 165.00. In the last case 10 % of 0.05 is 0.005, which rounds to
    // 0.01.
    const std::vector<Fall> faelle = {
        {"hours of outside work and a labour kind are labour",
         {{5, 3, d("40.00")}, {4, 1, d("25.50")}, {5, 2, d("1.00")}}, "10", "66.50", "0", "0", "0", "0"},
        {"material and outside work carry the surcharge",
         {{4, 2, d("100.00")}, {4, 3, d("50.00")}}, "10", "0", "100.00", "50.00", "15.00", "165.00"},
        {"no cost kind and kinds 4 to 7 are material", {{0, 0, d("1")}, {4, 4, d("2")}, {4, 5, d("3")}, {0, 6, d("4")}, {4, 7, d("5")}},
         "0", "0", "15", "0", "0", "15"},
        {"a kind 8 line counts nowhere", {{4, 8, d("99.99")}, {4, 2, d("1.00")}}, "10", "0", "1.00", "0", "0.10", "1.10"},
        {"no lines", {}, "10", "0", "0", "0", "0", "0"},
        {"the surcharge rounds half away from zero", {{4, 2, d("0.05")}}, "10", "0", "0.05", "0", "0.01", "0.06"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = purchase::materials::kostensummen(f.zeilen, d(f.prozent));
        EXPECT_EQ(s.lohn, d(f.lohn));
        EXPECT_EQ(s.material, d(f.material));
        EXPECT_EQ(s.fremd, d(f.fremd));
        EXPECT_EQ(s.aufschlag, d(f.aufschlag));
        EXPECT_EQ(s.materialkosten, d(f.materialkosten));
    }
}

}  // namespace
}  // namespace mivo::test

namespace mivo::test {
namespace {

// What the capture boxes accept: German and plain numbers; anything else is refused.
TEST(ZahlAusTextTest, TypedNumbersReadAsTheUserMeantThem) {
    // A lone dot followed by three digits groups thousands, so "12.500" is 12500, while "1.5"
    // keeps its decimal point. Blank text counts as 0 and is not refused.
    const std::vector<std::pair<const char*, const char*>> faelle = {
        {"12.500", "12500"}, {"12500", "12500"}, {"0,12", "0.12"}, {"1.234,5", "1234.5"}, {"1.5", "1.5"}, {"-3", "-3"}, {" ", "0"}};
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(purchase::materials::zahlAusText(QString::fromUtf8(text)), d(wert)) << text;
    for (const char* falsch : {"zehn", "1,2,3", "5 kg"})
        EXPECT_FALSE(purchase::materials::zahlAusText(QString::fromUtf8(falsch)).has_value()) << falsch;
    // Trailing zeros and the then useless decimal point are dropped on the way back to text.
    EXPECT_EQ(purchase::materials::zahlText(d("6.000")), QStringLiteral("6"));
}

}  // namespace
}  // namespace mivo::test
