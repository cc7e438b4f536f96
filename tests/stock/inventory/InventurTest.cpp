// Stocktaking: the year rule, running numbers, piece values from the quantity calculation,
// the search with its sums, and the workbook read back.
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "stock/inventory/Inventur.h"
#include "tests/stock/inventory/InventoryFixture.h"

#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace R = F::artikel;
namespace E = F::mengeneinheit;
using stock::inventory::Inventurposten;

// Both sides of the limit: 60 days before 1 March 2025 is 31 December 2024, before 2 March it is 1
// January 2025. In the leap year 2024, 29 February still falls back to 31 December 2023.
TEST(Inventurjahr, SixtyDaysBack) {
    const struct {
        QDate heute;
        int jahr;
    } faelle[] = {{QDate(2025, 3, 1), 2024}, {QDate(2025, 3, 2), 2025}, {QDate(2024, 2, 29), 2023}, {QDate(2025, 12, 31), 2025}};
    for (const auto& f : faelle)
        EXPECT_EQ(stock::inventory::inventurjahr(f.heute), f.jahr) << f.heute.toString(Qt::ISODate).toStdString();
}

TEST(Inventurjahr, RunningNumbers) {
    // A sheet without lines starts at 1.
    EXPECT_EQ(stock::inventory::naechsteLaufnummer({}), 1);
    EXPECT_EQ(stock::inventory::naechsteLaufnummer({1, 2}), 3);
    // after the highest line went, the next reuses its number; gaps below stay
    EXPECT_EQ(stock::inventory::naechsteLaufnummer({1, 3}), 4);
    // The highest number counts, not the last in the list.
    EXPECT_EQ(stock::inventory::naechsteLaufnummer({3, 1}), 4);
}

namespace {

struct Einheiten {
    qint64 meter = 0, stueck = 0;
};

// Two units that differ in their type; the test of the piece values gives its article one or the
// other as price unit.
Einheiten einheiten(Lager& x) {
    Einheiten e;
    e.meter = x.f.insert(E::kTable, {{E::ein_cbez, Value("m")}, {E::ein_ntyp, Value(1)}});
    e.stueck = x.f.insert(E::kTable, {{E::ein_cbez, Value("Stück")}, {E::ein_ntyp, Value(4)}});
    return e;
}

// Leaves the piece price preis unset: a test that wants sums has to fill it, either from
// zeileBerechnen() or by hand.
Inventurposten posten(qint64 artikel, const char* laenge, const char* menge, const char* ek, int lfd = 1) {
    Inventurposten p;
    p.artikel = artikel;
    p.lfd = lfd;
    p.laenge = dec(laenge);
    p.menge = dec(menge);
    p.ek = dec(ek);
    p.vk = dec("4.00");
    return p;
}

}  // namespace

TEST_P(InventoryTest, PieceValuesFollowThePriceUnit) {
    struct Fall {
        const char* name;
        bool proMeter;
        const char* laenge;
        const char* preis;   // per piece
        const char* gesamt;  // count 4
    };
    const Fall faelle[] = {
        {"running metre, 6000 mm at 2.50: 15.00 and 60.00", true, "6000", "15", "60"},
        {"per piece: the unit price whatever the length", false, "6000", "2.5", "10"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Lager x(StockTenant::forEngine(GetParam()).db());
        const Einheiten e = einheiten(x);
        // Only the first unit changes between the cases; the second is the piece in both.
        const qint64 art = x.f.article(QStringLiteral("Rohr"), 1, {{R::art_neinid, Value(c.proMeter ? e.meter : e.stueck)},
                                                                   {R::art_neinid2, Value(e.stueck)}});
        db::DataSession s(db());
        Inventurposten p = posten(art, c.laenge, "4", "2.50");
        // 6000 mm are 6 m, so 6 x 2.50 = 15 for a piece and 4 x 15 = 60 for the line. Priced by
        // the piece, the length plays no part: 2.50 and 4 x 2.50 = 10.
        const auto w = stock::inventory::zeileBerechnen(s, p);
        EXPECT_EQ(w.preis.normalized(), dec(c.preis));
        // The calculation hands its prices back, and the list multiplies what the line itself
        // carries, so they are copied over first.
        p.preis = w.preis;
        p.preisvk = w.preisvk;
        const auto l = stock::inventory::listeAufbauen(db(), {p}, {});
        ASSERT_EQ(l.zeilen.size(), 1u);
        EXPECT_EQ(l.zeilen[0].gesamt.normalized(), dec(c.gesamt));
        EXPECT_EQ(l.summeEk.normalized(), dec(c.gesamt));
        // The list shows the second unit, also where the price is per metre.
        EXPECT_EQ(l.zeilen[0].mengeneinheit, QStringLiteral("Stück"));
    }
}

TEST_P(InventoryTest, SearchKeepsMatchingArticlesAndSumsWhatIsShown) {
    Lager x(db());
    // Numbered 2, 1 and 3, so that the expected order, Profil before Schraube, shows sorting by
    // running number and not by position in the vector.
    Inventurposten a = posten(x.schraube, "0", "2", "1", 2), b = posten(x.profil, "0", "3", "1", 1), ohne = posten(0, "0", "1", "1", 3);
    a.preis = b.preis = ohne.preis = dec("1");
    // At a price of 1 the sums are the counts: 3 + 2 + 1 = 6, and 2 for the screw alone. The
    // search ignores case and outer blanks; a line without an article appears when the search is
    // empty and drops out once there is a text.
    const struct {
        const char* suche;
        QStringList artikel;
        const char* summe;
    } faelle[] = {{"", {QStringLiteral("Profil"), QStringLiteral("Schraube"), QString()}, "6"},
                  {"  schrau ", {QStringLiteral("Schraube")}, "2"},
                  {"Mutter", {}, "0"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.suche);
        const auto l = stock::inventory::listeAufbauen(db(), {a, b, ohne}, QString::fromUtf8(f.suche));
        QStringList namen;
        for (const auto& z : l.zeilen)
            namen << z.artikel;
        EXPECT_EQ(namen, f.artikel);
        EXPECT_EQ(l.summeEk.normalized(), dec(f.summe));
    }
}

TEST_P(InventoryTest, PrintWritesHeadersDataAndSums) {
    Lager x(db());
    // The headings are in row 7, so these three lines land in rows 8 to 10 and the sums in row 11.
    std::vector<Inventurposten> p{posten(x.schraube, "0", "2", "1", 1), posten(x.profil, "6000", "3", "2", 2), posten(0, "0", "1", "0", 3)};
    p[0].preis = dec("1");
    p[1].preis = dec("2");
    p[2].inventar = QStringLiteral("0815   ");
    const auto l = stock::inventory::listeAufbauen(db(), p, {});
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("inventur.xlsx"));
    ASSERT_TRUE(stock::inventory::inventurDrucken(l, 2025, QStringLiteral("B-7"), QDate(2025, 3, 2), pfad));
    const auto z = zellenLesen(pfad);
    EXPECT_EQ(z.value(QStringLiteral("A1")), QStringLiteral("Inventur: 2025"));
    EXPECT_EQ(z.value(QStringLiteral("A2")), QStringLiteral("Blatt: B-7"));
    EXPECT_EQ(z.value(QStringLiteral("A3")), QStringLiteral("Datum: 02.03.2025"));
    EXPECT_EQ(z.value(QStringLiteral("A7")), QStringLiteral("Lfd"));
    EXPECT_EQ(z.value(QStringLiteral("O7")), QStringLiteral("Gesamtgewicht"));
    EXPECT_EQ(z.value(QStringLiteral("D8")), QStringLiteral("Schraube"));
    EXPECT_EQ(z.value(QStringLiteral("E9")), QStringLiteral("6000"));
    // Count 3 at a piece price of 2.
    EXPECT_EQ(z.value(QStringLiteral("M9")), QStringLiteral("6"));
    // The padding is cut off, while the leading zero survives because the number is written as
    // text.
    EXPECT_EQ(z.value(QStringLiteral("B10")), QStringLiteral("0815"));
    EXPECT_FALSE(z.contains(QStringLiteral("C10")));  // no article: number and name empty
    EXPECT_FALSE(z.contains(QStringLiteral("E8")));   // 0 leaves the cell empty
    // Sums are written as formulas whose range ends at the last line, so it has to grow with the
    // list.
    EXPECT_EQ(z.value(QStringLiteral("M11")), QStringLiteral("=SUM(M8:M10)"));
    EXPECT_EQ(z.value(QStringLiteral("N11")), QStringLiteral("=SUM(N8:N10)"));
    EXPECT_EQ(z.value(QStringLiteral("O11")), QStringLiteral("=SUM(O8:O10)"));
    EXPECT_FALSE(z.contains(QStringLiteral("L11")));
    EXPECT_FALSE(z.contains(QStringLiteral("P8")));   // notes and places are not written
    // Nothing follows the row of sums.
    EXPECT_FALSE(z.contains(QStringLiteral("A12")));
}

TEST_P(InventoryTest, PrintOfAnEmptyListHoldsTheTitleOnly) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("leer.xlsx"));
    ASSERT_TRUE(stock::inventory::inventurDrucken({}, 2024, QStringLiteral("1"), QDate(2025, 1, 5), pfad));
    const auto z = zellenLesen(pfad);
    // Compares the complete set of cells, so a stray heading or a sum over no lines would fail.
    // QMap returns its keys sorted, which fixes the order.
    EXPECT_EQ(z.keys(), (QList<QString>{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
}
