// The stock page's entry list of one article against the bare engine reading the same rows.
// MIVO_BENCH_PARCELS parcels (default 5,000) of one article on 5 places, a tenth of them
// remnants, besides 20,000 parcels of other articles. Ours: `bestandsliste` (the parcels on live
// places, typed as the fields hold them, sorted by place name, newest entry date, length) and
// `bestandssummen` (stock, metres, weight). Bare: one prepared SELECT of the same columns joined
// with the places, sorted by the engine, every value read, and the same three sums in doubles.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/levels/Bestandsliste.h"
#include "schema/Fields.h"
#include "tests/stock/StockTables.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace P = F::lagerplatz;
namespace R = F::artikel;

namespace {

// Read anew by the Tenant constructor, the benchmark and `main`, so the variable must keep its
// value during the run or the row checks fail.
int parcelCount() { return bench::sizeFromEnvironment("MIVO_BENCH_PARCELS", 5000, 10); }
constexpr int kPlaces = 5, kOthers = 20000;
constexpr qint64 kArticle = 1;

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bench_stock_levels")) {
        db::Database& d = scratch_.db();
        test::createStockTables(d);
        // One transaction around the whole fill spares a commit for each of the 25,000 default
        // inserts.
        db::Transaction tx(d);
        const QString place =
            db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", P::kTable, P::lpl_nid, P::lpl_cbez);
        for (int p = 1; p <= kPlaces; ++p)
            d.exec(place, {p, QStringLiteral("Halle %1").arg(kPlaces + 1 - p)});
        // `sqlText` fills the {} marks with names and leaves %1 for the engine's own spelling of
        // true.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, 'R-1', 'Rohr', %1)", R::kTable, R::art_nid, R::art_nnr,
                           R::art_ckbez, R::art_lhoch)
                   .arg(d.trueLiteral()),
               {kArticle});
        QSqlQuery ins(d.handle());
        // Stock, length and weight are bound as strings, so the CAST turns them into numbers
        // inside the statement.
        ins.prepare(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), "
                                u"CAST(? AS NUMERIC), CAST(? AS NUMERIC), ?, ?, ?, ?)",
                                A::kTable, A::ala_nid, A::ala_nartid, A::ala_nlagid, A::ala_nbestand, A::ala_nh, A::ala_ngew,
                                A::ala_ddatum, A::ala_cser, A::ala_ctext, A::ala_lrest));
        const int n = parcelCount();
        for (int i = 1; i <= n + kOthers; ++i) {
            // The first n ids belong to the measured article. The others spread over articles 2 to
            // 501, which get no row in the article table.
            const bool mine = i <= n;
            // Values follow from `i`, so both engines hold the same data: parcel 1 has stock 2,
            // length 1037 and place 2. A remnant's `i` is divisible by 10 and so by 5, which puts
            // all remnants on place 1.
            bench::execPrepared(ins, {i, mine ? kArticle : 2 + i % 500, 1 + i % kPlaces, QString::number(1 + i % 7),
                                      QString::number(1000 + (i * 37) % 5000), QStringLiteral("1.25"),
                                      QDate(2025, 1, 1).addDays(i % 365), QStringLiteral("C%1").arg(i % 50),
                                      QStringLiteral("Regal %1").arg(i % 20), i % 10 == 0});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

void BM_Bestandsseite(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    const int n = parcelCount();
    std::size_t ours = 0, bare = 0;
    const QString no = d.falseLiteral();
    // The order of the select list matters, as the loop below reads by position: 3 is the length,
    // 6 the stock, 9 the weight and 10 the remnant flag. The single `arg` call replaces both %1
    // marks.
    const QString sql =
        db::sqlText(u"SELECT a.{}, p.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a JOIN {} p ON p.{} = a.{} "
                    u"AND p.\"row_deleted\" = %1 WHERE a.{} = ? AND a.\"row_deleted\" = %1 ORDER BY p.{}, a.{} DESC, a.{}",
                    A::ala_nid, P::lpl_cbez, A::ala_ddatum, A::ala_nh, A::ala_nb, A::ala_ndick, A::ala_nbestand, A::ala_ctext,
                    A::ala_cser, A::ala_ngew, A::ala_lrest, A::kTable, P::kTable, P::lpl_nid, A::ala_nlagid, A::ala_nartid,
                    P::lpl_cbez, A::ala_ddatum, A::ala_nh)
            .arg(no);
    QSqlQuery q(d.handle());
    // Has to be set before the query is prepared. The rows are read once from front to back, so
    // the driver need not keep earlier ones for going back.
    q.setForwardOnly(true);
    q.prepare(sql);
    bench::compare(state, key,
                   {{},
                    [&] {
                        const auto zeilen = stock::levels::bestandsliste(d, kArticle, false, true, false);
                        // The sums are taken from the list just read, so the list and the totals
                        // describe the same rows.
                        const auto summen = stock::levels::bestandssummen(zeilen, true, false);
                        benchmark::DoNotOptimize(summen);
                        ours = zeilen.size();
                    },
                    [&] {
                        // Remnants count here too: the list must hold all n parcels, whichever of
                        // them enter the sums.
                        if (int(ours) != n)
                            throw std::runtime_error("ours read a wrong number of rows");
                    }},
                   {{},
                    [&] {
                        // Prepared once outside, so a pass executes and reads but does not prepare
                        // again.
                        bench::execPrepared(q, {kArticle});
                        std::vector<std::vector<QVariant>> rows;
                        double s = 0, l = 0, w = 0;
                        while (q.next()) {
                            std::vector<QVariant> r;
                            r.reserve(11);
                            // The 11 has to follow the number of selected columns. All of them are
                            // read, even those the sums do not use, because the list needs them as
                            // well.
                            for (int c = 0; c < 11; ++c)
                                r.push_back(q.value(c));
                            // A remnant stays out of the three sums but is still added to `rows`.
                            // Parcel 1 adds 2 to the stock, 2 * 1037 = 2074 to the length and 2 *
                            // 1.25 = 2.5 to the weight.
                            if (!r[10].toBool()) {
                                const double b = r[6].toDouble();
                                s += b;
                                l += b * r[3].toDouble();
                                w += b * r[9].toDouble();
                            }
                            rows.push_back(std::move(r));
                        }
                        // Nothing else uses the sums, so without this the compiler could drop
                        // their calculation. They are not compared with `summen`.
                        benchmark::DoNotOptimize(s + l + w);
                        bare = rows.size();
                    },
                    [&] {
                        if (int(bare) != n)
                            throw std::runtime_error("bare read a wrong number of rows");
                    }});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The 30 is repeated in the printed heading below, so change both together.
    const auto keys = bench::registerPerEngine("stock_page", BM_Bestandsseite, 30);
    bench::run(argc, argv);
    std::printf("\nStock page of an article with %d parcels (ours / bare SELECT, median of 30):\n", parcelCount());
    bench::printRatios(keys, "stock page", "(goal <= 1.5x)");
    // Cleared while `app` still exists, rather than leaving the tenants and their scratch
    // databases until after `main`.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
