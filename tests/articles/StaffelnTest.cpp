// The tier of a quantity and a tier's net price.
#include "articles/Staffeln.h"

#include <QString>
#include <gtest/gtest.h>

namespace mivo::articles {
namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

// The net price of a tier, rounded commercially to cents.
TEST(StaffelNetto, PriceLessDiscount) {
    const struct {
        const char *preis, *rabatt, *netto;
    } faelle[] = {
        {"9.99", "15", "8.49"}, {"9.99", "100", "0.00"}, {"9.99", "0", "9.99"}, {"0.10", "5", "0.10"}, {"0", "15", "0.00"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(staffelNetto(d(f.preis), d(f.rabatt)), d(f.netto)) << f.preis << " at " << f.rabatt << " %";
}

// The tier with the greatest quantity up to the asked one, whatever the stored order; none
// below every tier, tiers of quantity 0 never.
TEST(StaffelFuer, GreatestTierQuantityUpToTheQuantity) {
    Staffeln staffeln{};
    staffeln[0].menge = d("100");
    staffeln[1].menge = d("10");
    staffeln[4].menge = d("50");
    const struct {
        const char* menge;
        std::optional<int> staffel;
    } faelle[] = {{"0", std::nullopt}, {"9.99", std::nullopt}, {"10", 1}, {"99", 4}, {"100", 0}, {"1000", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(staffelFuer(staffeln, d(f.menge)), f.staffel) << f.menge;
}

}  // namespace
}  // namespace mivo::articles
