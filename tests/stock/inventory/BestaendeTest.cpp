// The levels grid: a changed quantity is one movement "Bestandsänderung" and the stock on hand
// follows the parcels; a posting between reading the grid and OK is kept.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/inventory/Bestandskorrektur.h"
#include "tests/stock/inventory/InventoryFixture.h"

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace A = F::artlager;
namespace R = F::artikel;
using stock::inventory::Bestandszeile;

namespace {

int korrekturen(Lager& x) { return x.bewegungen(db::sqlText(u"TRIM({}) = ?", L::lag_nlnr), {stock::inventory::kBestandsaenderung}); }

struct Fall {
    const char* name;
    bool rest;
    std::function<void(Bestandszeile&)> aendern;
    int bewegungen;
    const char* menge;      // of the movement, when one
    const char* artikel;    // stock on hand afterwards
};

}  // namespace

TEST_P(InventoryTest, LevelsGridWritesOneMovementPerChangedQuantity) {
    const Fall faelle[] = {
        {"10 -> 7: -3, stock on hand down by 3", false, [](Bestandszeile& z) { z.bestand = dec("7"); }, 1, "-3", "7"},
        {"a rest piece 10 -> 7: the movement, the stock on hand unchanged", true, [](Bestandszeile& z) { z.bestand = dec("7"); }, 1,
         "-3", "0"},
        {"only the opening stock and its date: no movement", false,
         [](Bestandszeile& z) {
             z.anfangsbestand = dec("12");
             z.datum = QDate(2026, 1, 1);
         },
         0, nullptr, "10"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Lager x(StockTenant::forEngine(GetParam()).db());
        const qint64 p = x.f.parcel(x.schraube, x.halle1, "10", {}, {}, {{A::ala_lrest, Value(c.rest)}});
        std::vector<Bestandszeile> zeilen = stock::inventory::bestandszeilenLaden(db(), {p});
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0].bestand, dec("10"));
        EXPECT_EQ(zeilen[0].lagerort, QStringLiteral("Halle 1"));
        c.aendern(zeilen[0]);
        zeilen[0].geaendert = true;
        const auto r = stock::inventory::bestaendeSpeichern(ctx, zeilen);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(korrekturen(x), c.bewegungen);
        if (c.menge) {
            const auto m = stock::loadMovements(*std::make_unique<db::DataSession>(db()), db::sqlText(u"{} = ?", L::lag_nalaid), {p});
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(m[0].nmenge, dec(c.menge));
            EXPECT_EQ(m[0].nplatz, x.halle1);
        }
        EXPECT_EQ(x.f.value(R::kTable, x.schraube, R::art_nbestand).toDecimal(), dec(c.artikel));
        // A corrected opening stock is a correction of the records themselves: the parcel no
        // longer follows from it and its movements, as the user asked.
        if (c.menge)
            x.invariantenPruefen();
    }
}

TEST_P(InventoryTest, LevelsGridLeavesOutListRowsWithoutParcel) {
    Lager x(db());
    const qint64 p = x.f.parcel(x.schraube, x.halle1, "4");
    const auto zeilen = stock::inventory::bestandszeilenLaden(db(), {0, p, p + 1000});
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].alaid, p);
}

// Another workstation posts on the parcel after the grid was read: the correction's movement
// is measured against the parcel as it is under the lock, so the posting is not lost.
TEST_P(InventoryTest, LevelsGridKeepsAPostingMadeMeanwhile) {
    Lager x(db());
    const qint64 p = x.f.parcel(x.schraube, x.halle1, "10");
    std::vector<Bestandszeile> zeilen = stock::inventory::bestandszeilenLaden(db(), {p});
    stock::Buchung b;
    b.nartid = x.schraube;
    b.nmenge = dec("5");
    b.nplaid = x.halle1;
    b.lnorevert = true;
    b.lbestandsbuchung = true;
    b.clsnr = QStringLiteral("Zugang");
    ASSERT_TRUE(stock::lagbuchen(ctx, b).wentThrough());
    ASSERT_EQ(x.f.stock(p), dec("15"));
    zeilen[0].bestand = dec("7");
    zeilen[0].geaendert = true;
    ASSERT_TRUE(stock::inventory::bestaendeSpeichern(ctx, zeilen).ok);
    EXPECT_EQ(x.f.stock(p), dec("7"));
    const auto m = stock::loadMovements(*std::make_unique<db::DataSession>(db()),
                                        db::sqlText(u"TRIM({}) = ?", L::lag_nlnr), {stock::inventory::kBestandsaenderung});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].nmenge, dec("-8"));
    x.invariantenPruefen();
}

TEST_P(InventoryTest, LevelsGridParcelDeletedMeanwhileStoresNothing) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "10");
    const qint64 p2 = x.f.parcel(x.schraube, x.halle2, "3");
    std::vector<Bestandszeile> zeilen = stock::inventory::bestandszeilenLaden(db(), {p1, p2});
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", A::kTable, A::ala_nid).arg(db().trueLiteral()), {p2});
    for (auto& z : zeilen) {
        z.bestand = dec("1");
        z.geaendert = true;
    }
    const auto r = stock::inventory::bestaendeSpeichern(ctx, zeilen);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.fehler.isEmpty());
    EXPECT_EQ(x.f.stock(p1), dec("10"));
    EXPECT_EQ(korrekturen(x), 0);
}
