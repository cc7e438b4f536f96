// The turnover page's lists "Auftrag" (orders, direct and through calculations) and
// "Umsatzstatistik" (the year's months) for one article used in MIVO_BENCH_POSITIONS positions
// (default 50000) of a tenth as many orders, and as a line in MIVO_BENCH_BOMS calculation bills of
// material (default 2000) bound to further positions, on both engines. Ours: `umsatzListe`
// into a local cursor with its totals; bare: the same figures by the engine's plain GROUP BY
// queries with ordinary arithmetic, every row read.
#include "articles/Umsaetze.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// Compares umsatzListe with plain SQL for two turnover lists of one article. The Tenant fills
// orders that use the article directly and others that reach it only through a calculation, all
// dated in 2015. compareList runs either list against its bare query and compares their row
// counts. The year, the article key and the status 11 appear both in the fixture and in the
// queries, so a change to one needs the other.
int positionCount() { return bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 50000, 100); }
int bomCount() { return bench::sizeFromEnvironment("MIVO_BENCH_BOMS", 2000, 1); }
// kArticle is the article under test; kOther fills the positions and bill lines that must not
// count as direct use of it.
constexpr qint64 kArticle = 1, kOther = 2, kCustomer = 1;

struct Tenant {
    explicit Tenant(db::Engine engine) : scratch(engine, QStringLiteral("umsatz")) {
        db::Database& d = scratch.db();
        test::createSchemaTables(d, {"artikel", "auftrag", "auftragdetail", "adtzusatz", "adresse", "stueckliste", "seriennr",
                                     "bestell", "bestelldetails"});
        // Set before the first insert, so the fixture and both measured sides work with the same
        // catalogue.
        d.setCatalog(&schema::Registry::instance());
        const int n = positionCount();
        // At least one order is needed, because the order count is the divisor in the loops below.
        const int orders = std::max(1, n / 10);
        const int boms = bomCount();
        db::Transaction tx(d);
        // Finishing the query releases the cached statement's result, so the next call with the
        // same SQL can use it again.
        const auto run = [&](const char* sql, const QVariantList& v) { d.execCached(QString::fromLatin1(sql), v).finish(); };
        run("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, ?)", {kCustomer, QStringLiteral("Kunde")});
        run("INSERT INTO artikel (art_nid, art_nfert) VALUES (?, 0)", {kArticle});
        run("INSERT INTO artikel (art_nid, art_nfert) VALUES (?, 0)", {kOther});
        const bool pg = engine == db::Engine::PostgreSQL;
        for (int o = 1; o <= orders; ++o) {
            // Order 1 is dated 2 February 2015. The day never exceeds 28, so the date is valid in
            // every month, and twelve or more orders cover the whole year.
            const QDate booked(2015, 1 + o % 12, 1 + o % 28);
            // PostgreSQL receives a date and SQLite its ISO text, the form in which
            // bareStatistics() binds its limits.
            run("INSERT INTO auftrag (auf_nid, auf_cfaufnr, auf_nstatus, auf_nadrid, auf_deing, auf_dbudat) VALUES (?, ?, 11, ?, ?, ?)",
                {o, QStringLiteral("AB-%1").arg(o), kCustomer, pg ? QVariant(booked) : QVariant(booked.toString(Qt::ISODate)),
                 pg ? QVariant(booked) : QVariant(booked.toString(Qt::ISODate))});
        }
        qint64 adt = 0;
        // Positions are dealt to the orders in turn. With 50000 positions and 5000 orders, p =
        // 5000 returns to order 1 as its position "2", and every order ends with ten.
        for (int p = 0; p < n; ++p) {
            ++adt;
            run("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nartid2, adt_nmenge, adt_ngeliefert, adt_nvk) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {adt, 1 + p % orders, QString::number(p / orders + 1), kArticle, 1 + p % 7, p % 3, QStringLiteral("12.35")});
            // The extra row shares the position's key and holds its cost, which the statistics
            // subtract from the turnover.
            run("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_nherkost) VALUES (?, ?, ?)", {adt, adt, QStringLiteral("7.10")});
        }
        qint64 stu = 0;
        for (int b = 0; b < boms; ++b) {
            ++adt;
            // Calculation articles start at key 10, clear of kArticle and kOther.
            const qint64 kalk = 10 + b;
            // The position names kOther, so the direct half of the order list does not see it. Its
            // quantity 5 and price 3.00 reach kArticle only through the bill below.
            run("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nartid2, adt_nmenge, adt_nvk) VALUES (?, ?, ?, ?, ?, ?)",
                {adt, 1 + b % orders, QStringLiteral("K%1").arg(b), kOther, 5, QStringLiteral("3.00")});
            // art_nadtid binds the calculation to the position just written; the bare query
            // follows this link from the bill to the order.
            run("INSERT INTO artikel (art_nid, art_nfert, art_nadtid) VALUES (?, 4, ?)", {kalk, adt});
            const qint64 top = ++stu;
            run("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_nmenge2) VALUES (?, ?, ?, 3, 1)",
                {top, kalk, kOther});
            // The line for kArticle hangs under the top line through stu_nstuid2, so its own
            // quantity 2 has to be multiplied by the parent's 3.
            run("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_nmenge2, stu_nstuid2) VALUES (?, ?, ?, 2, 1, ?)",
                {++stu, kalk, kArticle, top});
        }
        tx.commit();
        // Gives the planner of either engine statistics on the finished tables, so it does not
        // plan the joins without knowing their sizes.
        d.exec(QStringLiteral("ANALYZE"));
    }
    bench::ScratchDatabase scratch;
};

// The bare engine: the same lists by plain queries, each row read.
int bareOrders(db::Database& d) {
    const QString f = d.falseLiteral();
    // The first half sums direct positions per order, the second those reached through a bill. A
    // line with a parent takes the parent's quantity as factor, otherwise its own stu_nmenge2. For
    // order 1 of the default fixture the second half gives 5 * 2 * 3 = 30 pieces and 30 * 3.00 =
    // 90.00. UNION merges only rows equal in all columns, so an order used both ways normally
    // appears twice.
    const QString sql = QStringLiteral(
        "SELECT a.auf_cfaufnr, COALESCE(d.adr_cmatch, ''), SUM(p.adt_nmenge), SUM(ROUND(p.adt_nmenge * p.adt_nvk, 2)), a.auf_deing, a.auf_nid "
        "FROM auftrag a LEFT JOIN adresse d ON d.adr_nid = a.auf_nadrid AND d.row_deleted = %1 "
        "JOIN auftragdetail p ON p.adt_naufid = a.auf_nid AND p.row_deleted = %1 "
        "WHERE p.adt_nartid2 = ? AND a.auf_nstatus = 11 AND a.auf_lstorno = %1 AND a.row_deleted = %1 AND a.auf_labruf = %1 "
        "GROUP BY a.auf_nid, a.auf_cfaufnr, d.adr_cmatch, a.auf_deing "
        "UNION SELECT a.auf_cfaufnr, COALESCE(d.adr_cmatch, ''), ROUND(SUM(p.adt_nmenge * s.stu_nmenge * "
        "CASE WHEN s.stu_nstuid2 <> 0 THEN COALESCE(o.stu_nmenge, s.stu_nmenge2) ELSE s.stu_nmenge2 END), 3), "
        "SUM(ROUND(s.stu_nmenge * p.adt_nmenge * CASE WHEN s.stu_nstuid2 <> 0 THEN COALESCE(o.stu_nmenge, s.stu_nmenge2) ELSE "
        "s.stu_nmenge2 END * p.adt_nvk, 2)), a.auf_deing, a.auf_nid "
        "FROM stueckliste s LEFT JOIN stueckliste o ON o.stu_nid = s.stu_nstuid2 AND o.row_deleted = %1 "
        "JOIN artikel k ON k.art_nid = s.stu_nartid AND k.row_deleted = %1 AND k.art_nadtid <> 0 "
        "JOIN auftragdetail p ON p.adt_nid = k.art_nadtid AND p.row_deleted = %1 JOIN auftrag a ON a.auf_nid = p.adt_naufid "
        "LEFT JOIN adresse d ON d.adr_nid = a.auf_nadrid AND d.row_deleted = %1 "
        "WHERE s.stu_nuartid = ? AND s.row_deleted = %1 AND a.auf_nstatus = 11 AND a.auf_lstorno = %1 AND a.row_deleted = %1 "
        "AND a.auf_labruf = %1 GROUP BY a.auf_nid, a.auf_cfaufnr, d.adr_cmatch, a.auf_deing ORDER BY 1, 2, 3").arg(f);
    // The article is bound twice, once for each half of the UNION.
    QSqlQuery q = d.exec(sql, {kArticle, kArticle});
    int rows = 0;
    // Column 5 is the order key in both halves; reading it makes every row pass through the
    // driver.
    while (q.next())
        rows += q.value(5).toLongLong() > 0 ? 1 : 0;
    return rows;
}

int bareStatistics(db::Database& d) {
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    // The engines extract the month differently; the cast turns SQLite's text '02' into the number
    // 2, so both return integers.
    const QString monat = pg ? QStringLiteral("CAST(EXTRACT(MONTH FROM a.auf_dbudat) AS integer)")
                             : QStringLiteral("CAST(strftime('%m', a.auf_dbudat) AS INTEGER)");
    const QString f = d.falseLiteral();
    // The margin is the rounded turnover less the rounded cost: one piece at 12.35 with a cost of
    // 7.10 leaves 5.25. COALESCE keeps a month without any cost rows from getting a NULL margin.
    // Both placeholders are filled in one call, and the %m inside the month expression is not one
    // of them.
    const QString sql = QStringLiteral(
        "SELECT 2015, %2, ROUND(SUM(p.adt_nmenge), 2), ROUND(SUM(p.adt_nmenge * p.adt_nvk), 2), "
        "ROUND(SUM(p.adt_nmenge * p.adt_nvk), 2) - ROUND(SUM(p.adt_nmenge * COALESCE(z.adz_nherkost, 0)), 2), MAX(a.auf_nid) "
        "FROM auftrag a JOIN auftragdetail p ON p.adt_naufid = a.auf_nid AND p.row_deleted = %1 "
        "LEFT JOIN adtzusatz z ON z.adz_nadtid = p.adt_nid AND z.row_deleted = %1 "
        "WHERE a.auf_nstatus = 11 AND a.auf_lstorno = %1 AND a.auf_dbudat >= ? AND a.auf_dbudat <= ? "
        "AND (p.adt_nartid2 = ? OR p.adt_nartid = ?) AND a.row_deleted = %1 GROUP BY %2 ORDER BY 2").arg(f, monat);
    // Both limits are inclusive. SQLite compares them as text, which gives date order because ISO
    // dates have year, month and day at fixed widths.
    const QDate von(2015, 1, 1), bis(2015, 12, 31);
    QSqlQuery q = d.exec(sql, {pg ? QVariant(von) : QVariant(von.toString(Qt::ISODate)),
                               pg ? QVariant(bis) : QVariant(bis.toString(Qt::ISODate)), kArticle, kArticle});
    int rows = 0;
    while (q.next())
        rows += q.value(1).toInt() > 0 ? 1 : 0;
    return rows;
}

// The list and the bare query are passed as a pair and must describe the same rows, since their
// counts are compared.
void compareList(benchmark::State& state, db::Engine engine, const std::string& key, articles::UmsatzListe liste,
                 int (*bare)(db::Database&)) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScopedAppContext context;
    // The context and the session point to the same database. Both are local and built before
    // bench::compare, so their setup is not timed and they end with this benchmark.
    context.context().tenant.database = &t.scratch.db();
    db::DataSession session(t.scratch.db());
    articles::UmsatzSchalter sw;
    // Must be the year of the fixture's dates and of the limits in bareStatistics().
    sw.jahr = 2015;
    int ours = 0, plain = 0;
    bench::compare(
        state, key,
        {{}, [&] { ours = articles::umsatzListe(session, QStringLiteral("curumsatz"), kArticle, liste, sw).zeilen; }, {}},
        {{}, [&] { plain = bare(t.scratch.db()); },
         [&] {
             // The counts are compared once both sides have found rows; amounts and quantities are
             // not compared.
             if (ours != 0 && plain != 0 && ours != plain)
                 throw std::runtime_error("ours and bare differ in their rows");
         }});
}

void orders(benchmark::State& state, db::Engine engine, const std::string& key) {
    compareList(state, engine, key, articles::UmsatzListe::Auftrag, bareOrders);
}
void statistics(benchmark::State& state, db::Engine engine, const std::string& key) {
    compareList(state, engine, key, articles::UmsatzListe::Statistik, bareStatistics);
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const auto auftrag = bench::registerPerEngine("umsatz_auftrag", orders, 10);
    const auto statistik = bench::registerPerEngine("umsatz_statistik", statistics, 10);
    bench::run(argc, argv);
    // The sizes are read from the environment again, so the heading shows the values the fixture
    // used.
    std::printf("\nTurnover lists of an article in %d positions and %d calculation bills of material (ours / bare engine):\n",
                positionCount(), bomCount());
    bench::printRatios(auftrag, "\"Auftrag\"", "goal <= 1.5x");
    bench::printRatios(statistik, "\"Umsatzstatistik\"", "goal <= 1.5x");
    // Removes the scratch databases while the application object is still alive.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
