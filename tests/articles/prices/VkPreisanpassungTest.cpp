#include "PriceTenant.h"

#include "articles/prices/VkPreisanpassung.h"

using namespace mivo;
using articles::prices::VkAnpassung;
using test::dec;

namespace {

class VkPreisanpassung : public test::PriceTenant {
protected:
    QString apr(qint64 id) { return feld("artpreis", "apr_nid", "apr_nvk", id); }
};

TEST_P(VkPreisanpassung, GeneralAndGroupPrices) {
    struct Fall {
        const char* name;
        const char* preis;
        const char* wert;
        bool inEuro;
        const char* neu;
    };
    const qint64 gruppe = insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Händler")}});
    for (const Fall& f : std::vector<Fall>{{"plus 10 %", "19.99", "10", false, "21.99"},
                                           {"minus 5 %", "19.99", "-5", false, "18.99"},
                                           {"minus 2,50 €", "10.00", "-2.50", true, "7.50"}}) {
        SCOPED_TRACE(f.name);
        const qint64 a = artikel("A", {{s("art_nvk"), s(f.preis)}, {s("art_nvk1"), 5}});
        const qint64 ohneGruppe = artikel("B", {{s("art_nvk"), s(f.preis)}});
        const qint64 zeile = insert(s("artpreis"), s("apr_nid"),
                                    {{s("apr_nartid"), a}, {s("apr_npgpid"), gruppe}, {s("apr_nvk"), s(f.preis)}, {s("apr_nvk1"), 3}});
        VkAnpassung o;
        o.aenderung = dec(f.wert);
        o.inEuro = f.inEuro;
        auto ergebnis = articles::prices::vkPreisanpassung(*db, {{true, a}, {true, ohneGruppe}}, o);
        ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
        EXPECT_EQ(ergebnis.angepasst, 2);
        EXPECT_EQ(art("art_nvk", a), s(f.neu));
        EXPECT_EQ(art("art_nvk1", a), s("5.00"));  // tiers untouched
        EXPECT_EQ(apr(zeile), s(f.preis));

        // In a group: only articles with a row there count; general prices stay.
        o.preisgruppe = gruppe;
        ergebnis = articles::prices::vkPreisanpassung(*db, {{true, a}, {true, ohneGruppe}}, o);
        ASSERT_TRUE(ergebnis.ok);
        EXPECT_EQ(ergebnis.angepasst, 1);
        EXPECT_EQ(apr(zeile), s(f.neu));
        EXPECT_EQ(feld("artpreis", "apr_nid", "apr_nvk1", zeile), s("3.00"));
        EXPECT_EQ(art("art_nvk", a), s(f.neu));
        EXPECT_EQ(art("art_nvk", ohneGruppe), s(f.neu));
    }
}

TEST_P(VkPreisanpassung, NothingToChangeCountsNothing) {
    const qint64 a = artikel("A", {{s("art_nvk"), 10}});
    VkAnpassung ohneHaken;  // "Preiserhöhung/-senkung" not ticked
    ohneHaken.alleArtikel = true;
    auto ergebnis = articles::prices::vkPreisanpassung(*db, {{true, a}}, ohneHaken);
    EXPECT_TRUE(ergebnis.ok);
    EXPECT_EQ(ergebnis.angepasst, 0);
    VkAnpassung o;
    o.aenderung = dec("10");
    ergebnis = articles::prices::vkPreisanpassung(*db, {{false, a}, {false, 4711}}, o);  // nothing marked
    EXPECT_EQ(ergebnis.angepasst, 0);
    o.alleArtikel = true;
    ergebnis = articles::prices::vkPreisanpassung(*db, {{false, a}, {false, 4711}}, o);  // one gone: skipped
    EXPECT_EQ(ergebnis.angepasst, 1);
    EXPECT_EQ(art("art_nvk", a), s("11.00"));
}

// "VK-Preise erfassen": an article once per supplier row; the lower row wins; equal writes nothing.
TEST_P(VkPreisanpassung, TypedSalesPrices) {
    const qint64 a = artikel("A", {{s("art_nvk"), 10}});
    const qint64 b = artikel("B", {{s("art_nvk"), 20}});
    zeile(a, lieferantA);
    zeile(a, lieferantB);
    auto zeilen = articles::prices::vkPreiseLaden(*db, {{false, a}, {true, b}});
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].lieferant, s("Stahl AG"));
    EXPECT_EQ(zeilen[1].lieferant, s("Blech GmbH"));
    EXPECT_EQ(zeilen[2].lieferant, QString());
    EXPECT_EQ(zeilen[2].preis, dec("20"));

    zeilen[0].preis = dec("11");
    zeilen[0].geaendert = true;
    zeilen[1].preis = dec("12");
    zeilen[1].geaendert = true;
    zeilen[2].geaendert = true;  // typed, but the same price
    const qint64 vorher = rows("histuser");
    const auto ergebnis = articles::prices::vkPreiseSpeichern(*db, zeilen);
    ASSERT_TRUE(ergebnis.ok);
    EXPECT_EQ(ergebnis.angepasst, 1);
    EXPECT_EQ(art("art_nvk", a), s("12.00"));
    EXPECT_EQ(art("art_nvk", b), s("20.00"));
    EXPECT_EQ(rows("histuser"), vorher + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, VkPreisanpassung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
