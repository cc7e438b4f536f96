// The quantity-break block's arithmetic: net prices and tier prices from the costing.
#include "articles/pages/Staffelblock.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace mivo::articles::pages {
namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

TEST(Staffelblock, NetPricesOfEveryTier) {
    Staffeln staffeln{};
    staffeln[0] = {d("10"), d("15"), d("9.99")};
    staffeln[1] = {d("20"), d("100"), d("9.99")};
    staffeln[2] = {d("30"), d("0"), d("9.99")};
    const auto netto = staffelNettopreise(staffeln);
    EXPECT_EQ(netto[0], d("8.49"));
    EXPECT_EQ(netto[1], d("0.00"));
    EXPECT_EQ(netto[2], d("9.99"));
    EXPECT_EQ(netto[8], d("0")) << "an empty tier";
}

// Each tier is priced by the costing at its quantity, in ascending order; a tier of quantity 0
// gets 0 and the costing is not asked for it.
TEST(Staffelblock, RecalculationAsksTheCostingPerTier) {
    Staffeln staffeln{};
    for (auto& s : staffeln)
        s.preis = d("7.77");
    staffeln[0].menge = d("10");
    staffeln[2].menge = d("50");
    std::vector<int> gefragt;
    const NeuKalk neuKalk = [&](const Decimal& menge, int staffel) {
        gefragt.push_back(staffel);
        return menge == d("10") ? d("12.50") : d("11.00");
    };
    staffelnNeuKalkulieren(staffeln, neuKalk);
    EXPECT_EQ(gefragt, (std::vector<int>{1, 3}));
    EXPECT_EQ(staffeln[0].preis, d("12.50"));
    EXPECT_EQ(staffeln[1].preis, d("0")) << "quantity 0 gives price 0";
    EXPECT_EQ(staffeln[2].preis, d("11.00"));
    EXPECT_EQ(staffeln[8].preis, d("0"));

    staffeln[1].menge = d("20");
    staffelNeuKalkulieren(staffeln, 2, neuKalk);
    EXPECT_EQ(staffeln[1].preis, d("11.00")) << "one changed quantity prices only its tier";
    EXPECT_EQ(staffeln[0].preis, d("12.50"));
}

}  // namespace
}  // namespace mivo::articles::pages
