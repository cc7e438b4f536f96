// The sales prices page's rules on both engines: group prices with one factor rule, the grid's
// tier columns, the price from purchase price and surcharge, the target price and the purchase
// price shown.
#include "tests/articles/ArticleTenant.h"

#include "articles/pages/Gruppenpreise.h"
#include "platform/db/Cursor.h"

namespace mivo::articles::pages {
namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
QString s(const char* text) { return QString::fromUtf8(text); }

class Gruppenpreise : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artpreis", "stueckliste"});
    }
    qint64 gruppe(const char* name, const char* rabatt, const char* zuschlag) {
        return insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s(name)}, {s("pgp_nrab"), s(rabatt)}, {s("pgp_nzu"), s(zuschlag)}});
    }
};

// General price 100.00, purchase price 40.00, article tier prices 80.00 and 0 for tiers 1 and 2.
TEST_P(Gruppenpreise, EveryGroupPricedByItsRuleWithFourDecimalFactors) {
    const qint64 art = insert(s("artikel"), s("art_nid"), {{s("art_nvk"), 100}, {s("art_nek"), 40}});
    const qint64 rabatt = gruppe("Rabatt", "12.5", "0");
    const qint64 beides = gruppe("Beides", "10", "25");
    const qint64 zuschlag = gruppe("Zuschlag", "0", "25");
    const qint64 manuell = gruppe("Manuell", "0", "0");
    const qint64 ohneZeile = gruppe("Ohne Zeile", "0", "0");
    insert(s("artpreis"), s("apr_nid"), {{s("apr_nartid"), art}, {s("apr_npgpid"), manuell}, {s("apr_nvk"), s("95")}, {s("apr_nvk2"), s("85")}});
    insert(s("artpreis"), s("apr_nid"), {{s("apr_nartid"), art}, {s("apr_npgpid"), rabatt}, {s("apr_nvk"), s("1")}, {s("apr_nvk2"), s("33")}});
    insert(s("artpreis"), s("apr_nid"), {{s("apr_nartid"), art + 1}, {s("apr_npgpid"), ohneZeile}, {s("apr_nvk"), s("44")}});
    Staffeln staffeln{};
    staffeln[0].preis = d("80");

    const std::vector<Gruppenpreis> preise = gruppenpreiseBilden(*db, art, d("100"), d("40"), staffeln);
    ASSERT_EQ(preise.size(), 5u) << "every group, in stored order, whether or not it has a row";
    const struct {
        const char* name;
        qint64 gruppe;
        const char* preis;
        const char* staffel1;
        const char* staffel2;
        bool berechnet;
    } faelle[] = {
        {"12.5 % on 100.00 gives 87.50 at the first showing", rabatt, "87.50", "70.00", "33", true},
        {"discount wins over surcharge", beides, "90.00", "72.00", "0", true},
        {"surcharge on the purchase price", zuschlag, "50.00", "0", "0", true},
        {"manual group keeps its row", manuell, "95", "0", "85", false},
        {"manual group without a row of the article", ohneZeile, "0", "0", "0", false},
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        EXPECT_EQ(preise[i].gruppe, f.gruppe) << f.name;
        EXPECT_EQ(preise[i].preis, d(f.preis)) << f.name;
        EXPECT_EQ(preise[i].staffel[0], d(f.staffel1)) << f.name;
        EXPECT_EQ(preise[i].staffel[1], d(f.staffel2)) << f.name << ": an article tier price of 0 keeps the stored one";
        EXPECT_EQ(preise[i].berechnet(), f.berechnet) << f.name;
    }

    // Leaving the general price re-derives only the discount groups' prices, with the same factor.
    auto sitzung = session();
    db::Cursor& c = curpreiseAnlegen(*sitzung, preise);
    rabattgruppenNachVk(c, d("100"));
    const auto preis = [&](int r) { return c.value(r, c.fieldIndex(s("preis"))).toDecimal(); };
    EXPECT_EQ(preis(0), d("87.50")) << "the first showing and leaving the box agree";
    rabattgruppenNachVk(c, d("200"));
    EXPECT_EQ(preis(0), d("175.00"));
    EXPECT_EQ(preis(1), d("180.00"));
    EXPECT_EQ(preis(2), d("50.00")) << "surcharge group untouched";
    EXPECT_EQ(preis(3), d("95"));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("preis1"))).toDecimal(), d("70.00")) << "tier prices untouched";
}

TEST_P(Gruppenpreise, TierColumnsUpToTheHighestTierWithAQuantity) {
    Staffeln staffeln{};
    staffeln[0].menge = d("10");
    staffeln[2].menge = d("50");
    const QStringList k = gruppenSpalten(staffeln, s("Stk "), true);
    ASSERT_EQ(k.size(), 5) << "tiers 10, 0, 50: a column for the empty tier between";
    EXPECT_EQ(k[0], s("Preisgruppe"));
    EXPECT_EQ(k[2], s("Preis für 10 Stk"));
    EXPECT_EQ(k[3], s("Preis für 0 Stk"));
    EXPECT_EQ(gruppenSpalten(staffeln, s("Stk"), false).size(), 2) << "without price tiers only group and price";
    EXPECT_EQ(gruppenSpalten(staffeln, QString(), true)[2], s("Preis für 10 ")) << "no unit text: a blank at the end";
    EXPECT_EQ(gruppenSpalten(Staffeln{}, s("Stk"), true).size(), 2);
}

TEST_P(Gruppenpreise, GeneralPriceFromPurchasePriceAndTheTargetPrice) {
    EXPECT_EQ(vkAusEk(d("40"), d("1"), d("25")), d("50.00"));
    EXPECT_EQ(vkAusEk(d("3.33"), d("10"), d("12.5")), d("37.46"));
    EXPECT_EQ(vkAusEk(d("40"), d("0"), d("25")), d("50.00")) << "price unit 0 counts as 1";
    const struct {
        const char* ziel;
        const char* nek;
        const char* vpe;
        std::optional<const char*> zuschlag;
    } faelle[] = {
        {"50", "40", "1", "25.00000"},
        {"100", "30", "1", "233.33333"},
        {"100", "40", "2", "25.00000"},
        {"0", "40", "1", "-100.00000"},
        {"50", "0", "1", std::nullopt},
        {"50", "-3", "1", std::nullopt},
    };
    for (const auto& f : faelle) {
        const std::optional<Decimal> z = zuschlagFuerZielpreis(d(f.ziel), d(f.nek), d(f.vpe));
        ASSERT_EQ(z.has_value(), f.zuschlag.has_value()) << f.ziel << " at " << f.nek;
        if (z) {
            EXPECT_EQ(*z, d(*f.zuschlag)) << f.ziel << " at " << f.nek;
        }
    }
    // The surcharge found gives the target price back.
    EXPECT_EQ(vkAusEk(d("30"), d("1"), *zuschlagFuerZielpreis(d("100"), d("30"), d("1"))), d("100.00"));
}

// The components' standard-supplier prices, a component on two lines once with both quantities;
// without lines the article's own standard row; neither: nothing to show.
TEST_P(Gruppenpreise, PurchasePriceShownFromTheBillOfMaterialOrTheArticle) {
    const qint64 art = insert(s("artikel"), s("art_nid"), {});
    const qint64 a = insert(s("artikel"), s("art_nid"), {});
    const qint64 b = insert(s("artikel"), s("art_nid"), {});
    const auto lief = [&](qint64 artikel, const char* liste, const char* netto, bool standard) {
        insert(s("artlief"), s("arl_nid"),
               {{s("arl_nartid"), artikel}, {s("arl_npreis2"), s(liste)}, {s("arl_npreis"), s(netto)}, {s("arl_lkz"), standard}});
    };
    lief(a, "10", "9", true);
    lief(a, "99", "99", false);
    lief(b, "2.5", "2.004", true);
    lief(art, "7.777", "6.666", true);
    for (const auto& [u, m] : {std::pair{a, "2"}, std::pair{b, "3"}, std::pair{a, "1"}})
        insert(s("stueckliste"), s("stu_nid"), {{s("stu_nartid"), art}, {s("stu_nuartid"), u}, {s("stu_nmenge"), s(m)}});
    const std::optional<EkAnzeige> stl = ekPreisAnzeige(*db, art);
    ASSERT_TRUE(stl);
    EXPECT_EQ(stl->ek, d("37.50"));
    EXPECT_EQ(stl->ekEinheit, d("33.01"));
    const std::optional<EkAnzeige> eigen = ekPreisAnzeige(*db, a);
    ASSERT_TRUE(eigen) << "no bill of material: the article's own standard row";
    EXPECT_EQ(eigen->ek, d("10.00"));
    EXPECT_FALSE(ekPreisAnzeige(*db, insert(s("artikel"), s("art_nid"), {})));
}

INSTANTIATE_TEST_SUITE_P(Engines, Gruppenpreise, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::articles::pages
