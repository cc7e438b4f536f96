// The quantity of a purchase position: packs, the warnings on leaving it, and the links that
// follow a changed quantity.
#include "purchase/positions/Mengenregeln.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::purchase::positions;
using test::dec;

namespace {

TEST(MengenregelnTest, PacksFixTheQuantityOnlyForTheArticlesOwnPackingUnits) {
    const struct {
        const char *packs, *proPack;
        qint64 vpeid;
        bool stueck;
        std::optional<const char*> menge;
    } faelle[] = {
        {"3", "10", 7, true, "30"},     // pieces: packs × per pack, not typable
        {"3", "10", 7, false, "3"},     // a kg article counts the packs
        {"3", "10", -2, true, {}},      // a general packing unit leaves it typable
        {"0", "10", 7, true, {}},
        {"3", "0", 7, true, {}},
    };
    for (const auto& f : faelle) {
        const auto r = packungsMenge(dec(f.packs), dec(f.proPack), f.vpeid, f.stueck);
        ASSERT_EQ(r.has_value(), f.menge.has_value()) << f.packs << " " << f.vpeid;
        if (r) {
            EXPECT_EQ(*r, dec(*f.menge));
        }
    }
}

TEST(MengenregelnTest, WarningsOnLeavingTheQuantity) {
    const QString vpe = QStringLiteral("Achtung ! Menge sollte vielfaches von VPE sein!");
    const QString mindest = QStringLiteral("Achtung ! Mindestbestellmenge von wird unterschritten, es fehlt eine Menge von ");
    const QString kontingent = QStringLiteral("Achtung ! Kontingent wird überschritten");
    const QString lager = QStringLiteral("Es ist genügend Material am Lager!");
    const auto pruefung = [](const char* menge, int nvpe, const char* mindestmenge = "0") {
        Mengenpruefung p;
        p.menge = dec(menge);
        p.nvpe = nvpe;
        p.mitArtikel = true;
        p.mindestmenge = dec(mindestmenge);
        return p;
    };
    EXPECT_EQ(mengenWarnungen(pruefung("25", 10)), QStringList{vpe});
    EXPECT_EQ(mengenWarnungen(pruefung("30", 10)), QStringList{});
    EXPECT_EQ(mengenWarnungen(pruefung("8", 1, "10")), QStringList{mindest + QStringLiteral("2")});
    EXPECT_EQ(mengenWarnungen(pruefung("7.5", 1, "10")), QStringList{mindest + QStringLiteral("2.5")});
    Mengenpruefung ohneArtikel = pruefung("8", 1, "10");
    ohneArtikel.mitArtikel = false;
    EXPECT_EQ(mengenWarnungen(ohneArtikel), QStringList{});
    Mengenpruefung k = pruefung("40", 1);
    k.kontingent = dec("30");
    EXPECT_EQ(mengenWarnungen(k), QStringList{kontingent});
    k.kontingent.reset();  // "kein": not compared
    EXPECT_EQ(mengenWarnungen(k), QStringList{});
    Mengenpruefung l = pruefung("5", 1);
    l.lagerWarnung = true;
    l.bestand = dec("5");
    EXPECT_EQ(mengenWarnungen(l), QStringList{lager});
    l.belegart = 1;
    EXPECT_EQ(mengenWarnungen(l), QStringList{}) << "only orders";
    l.belegart = 0;
    l.bestand = dec("4");
    EXPECT_EQ(mengenWarnungen(l), QStringList{});
}

TEST(MengenregelnTest, ChangedQuantityAppendsALinkForWhatTheLinksDoNotHold) {
    const struct {
        std::vector<const char*> links;
        const char *menge, *neu;
    } faelle[] = {
        {{"5"}, "8", "3"},        // raised: a second link of 3
        {{"5"}, "4", "0"},        // lowered: the link keeps its 5
        {{"5", "3"}, "10", "2"},
        {{"5", "3"}, "6", "0"},   // several holding more: corrected by "Aufteilen"
        {{"9", "1"}, "8", "0"},
        {{}, "8", "0"},           // a position without links gets none
    };
    for (const auto& f : faelle) {
        std::vector<db::Decimal> anteile;
        for (const char* a : f.links)
            anteile.push_back(dec(a));
        EXPECT_EQ(zusatzVerknuepfung(anteile, dec(f.menge)), dec(f.neu)) << f.menge;
    }
}

}  // namespace
