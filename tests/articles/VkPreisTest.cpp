// `vkpreis` on both engines: the group's row, derived discount and surcharge groups without a
// row, the article's tiers and its general price.
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "articles/VkPreis.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace mivo::articles {
namespace {

// The result of the parse is dereferenced unchecked, so the text has to be a valid number.
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
QString s(const char* text) { return QString::fromUtf8(text); }

// Gives each test a scratch database of its own, with just the three tables the price is read
// from.
class VkPreisTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"artikel", "artpreis", "preisgrp"});
    }
    qint64 zeile(const char* table, const char* key, const QVariantMap& v) {
        return test::insertKeyedRow(*db, s(table), s(key), v);
    }
    // Discount and surcharge are percentages; with both at "0" the group derives no price and
    // counts as a manual one.
    qint64 gruppe(const char* rabatt, const char* zuschlag) {
        return zeile("preisgrp", "pgp_nid", {{s("pgp_nrab"), s(rabatt)}, {s("pgp_nzu"), s(zuschlag)}});
    }

    // Declared before `db`, so the connection is closed before the scratch database goes, members
    // being destroyed in reverse order.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
};

// General price 100.00, purchase price 40.00; tiers 100 at 80.00 (stored first), 10 at 90.00 and
// 50 without a price.
TEST_P(VkPreisTest, PriceByGroupTierAndGeneralPrice) {
    // The tiers are stored out of order and the third has no price, so neither the first match nor
    // the mere existence of a tier may decide.
    const qint64 art = zeile("artikel", "art_nid",
                             {{s("art_nvk"), s("100")}, {s("art_nek"), s("40")}, {s("art_nmeng1"), 100}, {s("art_nvk1"), s("80")},
                              {s("art_nmeng2"), 10}, {s("art_nvk2"), s("90")}, {s("art_nmeng3"), 50}});
    const qint64 manuell = gruppe("0", "0");
    const qint64 manuellOhneZeile = gruppe("0", "0");
    const qint64 rabatt = gruppe("12.5", "0");
    const qint64 rabattMitZeile = gruppe("12.5", "0");
    const qint64 zuschlag = gruppe("0", "25");
    const qint64 beides = gruppe("10", "25");
    // `apr_nvk2` belongs to the article's second tier, the one from 10. At 150 the first tier
    // applies, for which the row has no price, so its general 95 is taken.
    zeile("artpreis", "apr_nid",
          {{s("apr_nartid"), art}, {s("apr_npgpid"), manuell}, {s("apr_nvk"), s("95")}, {s("apr_nvk2"), s("85")}});
    // No tier prices here: at 10 the row's 70 must come out, not 90 × 0.875 = 78.75.
    zeile("artpreis", "apr_nid", {{s("apr_nartid"), art}, {s("apr_npgpid"), rabattMitZeile}, {s("apr_nvk"), s("70")}});

    // 12.5 % gives the factor 0.875, so 100 becomes 87.50; cut to two decimals, 0.88 would give
    // 88.00. The surcharge starts from the purchase price, 40 × 1.25 = 50, whatever the tier. With
    // both set the discount is used, 100 × 0.9 = 90.
    const struct {
        const char* name;
        qint64 gruppe;
        const char* menge;
        const char* preis;
    } faelle[] = {
        {"no group, below every tier", 0, "9", "100"},
        {"no group, tier 10", 0, "10", "90"},
        {"no group, tier 50 has no price", 0, "60", "100"},
        {"no group, tier 100 stored first", 0, "150", "80"},
        {"group row", manuell, "1", "95"},
        {"group row's tier price", manuell, "10", "85"},
        {"group row without that tier price", manuell, "150", "95"},
        {"manual group without a row: the article's tier", manuellOhneZeile, "10", "90"},
        {"discount group without a row: factor of four decimals", rabatt, "1", "87.50"},
        {"discount group on the article's tier price", rabatt, "10", "78.75"},
        {"discount group where the tier has no price", rabatt, "60", "87.50"},
        {"discount group with a row takes the row", rabattMitZeile, "10", "70"},
        {"surcharge group on the purchase price", zuschlag, "10", "50.00"},
        {"discount wins over surcharge", beides, "1", "90.00"},
        {"group that does not exist", 999, "10", "90"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(vkpreis(*db, art, d(f.menge), f.gruppe), d(f.preis)) << f.name;
    // A price of 0, even though the group has a discount to apply.
    EXPECT_EQ(vkpreis(*db, art + 99, d("10"), rabatt), d("0")) << "an unknown article";
}

INSTANTIATE_TEST_SUITE_P(Engines, VkPreisTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::articles
