// The production report: the product received, the top-level lines of its bill of material
// issued at the production place, the refusals named.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/postings/Produktion.h"
#include "tests/stock/postings/PostingsFixture.h"

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace S = F::stueckliste;
namespace L = F::lagerbewegungen;
using stock::postings::Produktionsmeldung;

namespace {

// Creates a product and two components in the given Lager, but no bill lines; each case adds its
// own. It keeps a reference, so the Lager has to be built first and outlive it.
struct Stueckliste {
    explicit Stueckliste(Lager& x) : x(x) {
        produkt = x.f.article(QStringLiteral("Gehäuse"));
        a = x.f.article(QStringLiteral("Blech A"));
        b = x.f.article(QStringLiteral("Winkel B"));
    }
    // Returns the id of the new line so that it can serve as parent of a sub-line. A component of
    // 0 makes a line without article. The quantity is passed as text, which keeps 0.5 an exact
    // decimal.
    qint64 zeile(qint64 owner, qint64 component, const char* qty, int sort, qint64 parent = 0) {
        return x.f.insert(S::kTable, {{S::stu_nartid, Value(owner)},
                                      {S::stu_nuartid, Value(component)},
                                      {S::stu_nmenge, Value::numeric(dec(qty), 3)},
                                      {S::stu_nsort, Value(sort)},
                                      {S::stu_nstuid2, Value(parent)}});
    }
    Lager& x;
    qint64 produkt = 0, a = 0, b = 0;
};

// setup fills the bill and the report before the run, check sees the result after it. The date is
// already set when setup is called; place and lines are left to the case.
struct Fall {
    const char* name;
    std::function<void(Lager&, Stueckliste&, Produktionsmeldung&)> setup;
    std::function<void(Lager&, Stueckliste&, const stock::postings::Buchungslauf&)> check;
};

std::vector<Fall> faelle() {
    return {
        {"3 of an article with 2 A and 0.5 B: +3, -6, -1.5 on the production place",
         [](Lager& x, Stueckliste& s, Produktionsmeldung& m) {
             s.zeile(s.produkt, s.a, "2", 1);
             s.zeile(s.produkt, s.b, "0.5", 2);
             m.lagerort = x.halle2;
             // The bill quantities are per piece: 3 x 2 = 6 of A and 3 x 0.5 = 1.5 of B. Neither
             // has any stock beforehand, so the case also shows that an issue may take a component
             // below zero.
             m.zeilen = {{s.produkt, dec("3")}};
         },
         [](Lager& x, Stueckliste& s, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
             EXPECT_EQ(x.bestand(s.produkt), dec("3"));
             EXPECT_EQ(x.bestand(s.a), dec("-6"));
             EXPECT_EQ(x.bestand(s.b), dec("-1.5"));
             EXPECT_EQ(x.bewegungen(db::sqlText(u"{} <> ?", L::lag_nplatz), {x.halle2}), 0) << "all on the production place";
             EXPECT_EQ(x.bewegungen(db::sqlText(u"TRIM({}) <> ''", L::lag_nlnr)), 0) << "an empty posting text";
         }},
        {"stored sub-lines of an assembly line are not issued besides it",
         [](Lager& x, Stueckliste& s, Produktionsmeldung& m) {
             const qint64 baugruppe = x.f.article(QStringLiteral("Baugruppe"));
             const qint64 teil = x.f.article(QStringLiteral("Einzelteil"));
             s.zeile(s.produkt, s.a, "2", 1);
             // The parent is -1 here, while the line for A has the default 0: both count as
             // top-level and both are issued. The next line carries the id of this one and is
             // therefore a sub-line.
             const qint64 oben = s.zeile(s.produkt, baugruppe, "1", 2, -1);
             s.zeile(s.produkt, teil, "4", 3, oben);
             m.lagerort = x.halle1;
             m.zeilen = {{s.produkt, dec("2")}};
         },
         [](Lager& x, Stueckliste& s, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok());
             // gebucht counts the single postings here: the receipt of 2 products, the issue of 2
             // x 2 = 4 of A and the issue of 2 assemblies. Issuing the part as well would make it
             // 4.
             EXPECT_EQ(r.gebucht, 3);
             EXPECT_EQ(x.bestand(s.a), dec("-4"));
             EXPECT_EQ(x.bewegungen(), 3) << "product, A and the assembly; its parts stay";
         }},
        {"a line without component article: an error row and the refusal named",
         [](Lager& x, Stueckliste& s, Produktionsmeldung& m) {
             s.zeile(s.produkt, 0, "1", 1);
             s.zeile(s.produkt, s.a, "1", 2);
             m.lagerort = x.halle1;
             // The first report line has neither article nor quantity and is passed over without
             // an error, but it still takes a number. That is why the refusal below says "Zeile
             // 2": it names the line of the report, not that of the bill, where the faulty line is
             // the first.
             m.zeilen = {{0, dec("0")}, {s.produkt, dec("5")}};
         },
         [](Lager& x, Stueckliste& s, const stock::postings::Buchungslauf& r) {
             EXPECT_EQ(r.fehler, QStringList{QStringLiteral("Zeile 2: kein Artikel eingegeben")});
             // The refusal is also kept as a movement row carrying the text, so it can be found
             // later without the run's result.
             EXPECT_EQ(x.bewegungen(db::sqlText(u"TRIM({}) = ?", L::lag_cerror), {QStringLiteral("kein Artikel eingegeben")}), 1);
             EXPECT_EQ(x.bestand(s.produkt), dec("5")) << "the rest went through";
             EXPECT_EQ(x.bestand(s.a), dec("-5"));
         }},
        {"without bill of material only received; lines of quantity 0 post nothing",
         [](Lager& x, Stueckliste& s, Produktionsmeldung& m) {
             s.zeile(s.produkt, s.a, "1", 1);
             m.lagerort = x.halle1;
             // B has no bill lines of its own, so its 4 pieces are received and nothing is issued.
             // The product does have a bill line, but with quantity 0 neither it nor A is posted,
             // which leaves one movement.
             m.zeilen = {{s.b, dec("4")}, {s.produkt, dec("0")}};
         },
         [](Lager& x, Stueckliste& s, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok());
             EXPECT_EQ(x.bestand(s.b), dec("4"));
             EXPECT_EQ(x.bewegungen(), 1);
         }},
        {"a refused component is listed with its line and number",
         [](Lager& x, Stueckliste& s, Produktionsmeldung& m) {
             s.zeile(s.produkt, x.dienst, "1", 1);
             m.lagerort = x.halle1;
             m.zeilen = {{s.produkt, dec("1")}};
         },
         [](Lager& x, Stueckliste& s, const stock::postings::Buchungslauf& r) {
             // The component has an article this time, so its number stands between the line and
             // the reason. The refusal does not take back the receipt: the product is still in
             // stock with 1.
             EXPECT_EQ(r.fehler, QStringList{QStringLiteral("Zeile 1, Montage: Kein Lagerteil")});
             EXPECT_EQ(x.bestand(s.produkt), dec("1"));
         }},
    };
}

}  // namespace

TEST_P(PostingsTest, ProductionReportIssuesTheTopLevelLinesOfTheBill) {
    for (const Fall& c : faelle()) {
        SCOPED_TRACE(c.name);
        // A new Lager for each case: the checks compare absolute stocks and row counts, which hold
        // only if nothing from the case before is left.
        Lager x(StockTenant::forEngine(GetParam()).db());
        Stueckliste s(x);
        Produktionsmeldung m;
        m.datum = QDate(2026, 5, 4);
        c.setup(x, s, m);
        const auto r = stock::postings::produktionMelden(ctx, m);
        c.check(x, s, r);
        // Runs after every case, including those with refusals, so a partly refused report must
        // leave consistent stock records too.
        x.invariantenPruefen();
    }
}
