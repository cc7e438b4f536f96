// The stock check: need, stock left and shortfall per row of the explosion, and summed per
// article; components not kept in stock left out, theirs kept; the export read back.
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "stock/inventory/Bestandspruefung.h"
#include "tests/stock/inventory/InventoryFixture.h"

#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace S = F::stueckliste;
namespace R = F::artikel;
using stock::inventory::Bestandsknoten;

namespace {

// Stores one bill of material row: one piece of artikel needs menge of komponente. Calling it
// again with a component as the artikel builds a deeper level.
void linie(Lager& x, qint64 artikel, qint64 komponente, const char* menge) {
    x.f.insert(S::kTable, {{S::stu_nartid, Value(artikel)}, {S::stu_nuartid, Value(komponente)}, {S::stu_nmenge, Value::numeric(dec(menge), 3)}});
}

// Each row becomes "level|columns", the columns joined by semicolons, so a trailing ";" in an
// expected text stands for an empty last column.
QStringList texte(const std::vector<Bestandsknoten>& k) {
    QStringList out;
    for (const Bestandsknoten& n : k)
        out << QString::number(n.stufe) + u'|' + n.spalten.join(u';');
    return out;
}

}  // namespace

TEST_P(InventoryTest, StockCheckGivesTheStockToTheRowsInOrder) {
    struct Fall {
        const char* name;
        // Runs on the Lager made for its own case and returns the id to check, so a case can
        // create articles that exist for it alone.
        std::function<qint64(Lager&)> aufbau;  // the article checked
        const char* menge;
        QStringList hierarchisch, summiert;
    };
    const Fall faelle[] = {
        {"no bill of material, kept in stock: need 5, stock 3, shortfall -2",
         [](Lager& x) {
             x.f.parcel(x.schraube, x.halle1, "3");
             return x.schraube;
         },
         "5", {QStringLiteral("1|Schraube;Schraube;5;3;-2;")}, {QStringLiteral("0|Schraube;Schraube;5;3;-2;")}},
        {"no bill of material, not kept in stock: nothing", [](Lager& x) { return x.dienst; }, "5", {}, {}},
        {"a component needed 4 and 3 with stock 5: 5 then 1 with -2, summed 7, 5, -2",
         [](Lager& x) {
             const qint64 baugruppe = x.f.article(QStringLiteral("Rahmen"));
             const qint64 teil = x.f.article(QStringLiteral("Strebe"), 1, {{R::art_llager, Value(false)}});
             x.f.parcel(x.schraube, x.halle1, "5");
             // The frame takes 4 of the 5 screws, which leaves 1 for the strut's 3 and so -2. The
             // strut is not kept in stock and gets no row, yet its screw stays on level 2. A
             // covered need shows an empty shortfall, not 0. The sum sets 4 + 3 = 7 against the
             // whole stock of 5.
             linie(x, baugruppe, x.schraube, "4");
             linie(x, baugruppe, teil, "1");
             linie(x, teil, x.schraube, "3");
             return baugruppe;
         },
         "1",
         {QStringLiteral("1|Schraube;Schraube;4;5;;"), QStringLiteral("2|Schraube;Schraube;3;1;-2;")},
         {QStringLiteral("0|Schraube;Schraube;7;5;-2;")}},
        {"a component not kept in stock is left out, its own kept-in-stock ones stay, times the quantity",
         [](Lager& x) {
             const qint64 baugruppe = x.f.article(QStringLiteral("Tor"));
             linie(x, baugruppe, x.dienst, "2");
             // Quantities multiply down the levels, also through the component left out: 2 x 2 x
             // 1.5 = 6. No parcel exists, so the whole need is the shortfall.
             linie(x, x.dienst, x.profil, "1.5");
             return baugruppe;
         },
         "2", {QStringLiteral("2|Profil;Profil;6;0;-6;")}, {QStringLiteral("0|Profil;Profil;6;0;-6;")}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Lager x(StockTenant::forEngine(GetParam()).db());
        const qint64 artikel = c.aufbau(x);
        db::DataSession s(db());
        const auto bestand = stock::inventory::bestandAufbauen(s, artikel, dec(c.menge));
        // Both views are taken from the same explosion; only the summed one reports its rows on
        // level 0.
        EXPECT_EQ(texte(stock::inventory::hierarchisch(bestand)), c.hierarchisch);
        EXPECT_EQ(texte(stock::inventory::aufsummiert(bestand)), c.summiert);
    }
}

TEST_P(InventoryTest, StockCheckExportHoldsEveryColumn) {
    Lager x(db());
    x.f.parcel(x.schraube, x.halle1, "3");
    db::DataSession s(db());
    const auto bestand = stock::inventory::bestandAufbauen(s, x.schraube, dec("5"));
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("export.xlsx"));
    ASSERT_TRUE(stock::inventory::bestandExportieren(bestand, pfad));
    const auto z = zellenLesen(pfad);
    // Row 1 holds the headings, the data starts in row 2, and column F carries the article's id.
    EXPECT_EQ(z.value(QStringLiteral("C1")), QStringLiteral("benötigt"));
    EXPECT_EQ(z.value(QStringLiteral("A2")), QStringLiteral("Schraube"));
    EXPECT_EQ(z.value(QStringLiteral("C2")), QStringLiteral("5"));
    EXPECT_EQ(z.value(QStringLiteral("D2")), QStringLiteral("3"));
    EXPECT_EQ(z.value(QStringLiteral("F2")), QString::number(x.schraube));
    // The folder "fehlt" does not exist, so the file cannot be created; the export has to report
    // that by returning false.
    EXPECT_FALSE(stock::inventory::bestandExportieren(bestand, dir.filePath(QStringLiteral("fehlt/export.xlsx"))));
}

// A stock beyond what the check's field holds is told and counted as 0.
TEST_P(InventoryTest, StockCheckTellsAStockThatDoesNotFit) {
    Lager x(db());
    // Twelve digits, written straight into the article because the check takes the stock from this
    // column; no parcel stands behind it.
    db().exec(QStringLiteral("UPDATE artikel SET art_nbestand = 123456789012 WHERE art_nid = ?"), {x.schraube});
    db::DataSession s(db());
    QStringList meldungen;
    const auto bestand = stock::inventory::bestandAufbauen(s, x.schraube, dec("1"), &meldungen);
    // The article still gets its row: the bad stock costs the figure, not the line. The message
    // list is an optional argument, which the other tests here leave out.
    ASSERT_EQ(bestand.size(), 1u);
    EXPECT_TRUE(bestand[0].menge.isZero());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Bestand bei Artikel Schraube ist fehlerhaft")});
}
