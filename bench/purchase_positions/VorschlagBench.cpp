// The article-number suggestions of the purchase position editor over MIVO_BENCH_ARTICLES
// (default 100,000) articles: artikelVorschlaege with its case mapping, escaping and ordering
// against the bare engine running a plain prefix SELECT of the same rows (lower(), LIKE,
// ORDER BY in the engine) and reading every value. Goal: at most 1.5x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/positions/Artikelvorschlaege.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

// Compares the suggestion lookup for the prefix "bl-1" with a hand-written SELECT that has to find
// equally many rows. The Tenant generates article numbers in mixed case, both sides count their
// hits, and the check after the bare run compares the counts. The floor of 1,000 articles matters:
// the first article that passes all the filters is number 774, and with fewer the check would
// throw because nothing was found.
const int kArtikel = bench::sizeFromEnvironment("MIVO_BENCH_ARTICLES", 100000, 1000);
QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bestellvorschlag")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_crev, art_ckbez, art_nfert, art_lerledigt) VALUES (?, ?, ?, ?, ?, ?)"));
        static const char* const vorsilben[] = {"BL", "ro", "Pr", "sc", "WI"};
        // Article 774 shows the pattern: 774 / 7 = 110 and 110 % 5 = 0 give "BL", 774 * 13 = 10062
        // gives "BL-10062", and with 774 % 6 = 0 and 774 % 10 = 4 it passes both status filters.
        // As 13 shares no factor with 100,000, the digits do not repeat within the first 100,000
        // articles.
        for (int i = 1; i <= kArtikel; ++i) {
            // Values are bound by position, so this list must keep the order of the columns in the
            // INSERT above.
            for (const QVariant& v : QVariantList{i, s("%1-%2").arg(s(vorsilben[(i / 7) % 5])).arg(i * 13 % 100000, 5, 10, QLatin1Char('0')), s("%1").arg(i % 3),
                                                  s("Artikel %1").arg(i % 97), i % 6, i % 10 == 0})
                art.addBindValue(v);
            if (!art.exec())
                throw std::runtime_error("fixture insert failed");
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

int bare(db::Database& d) {
    // The pattern is lower case because lower() is applied to the column; its wildcard travels in
    // the bound value, out of reach of arg().
    QSqlQuery q = d.exec(s("SELECT art_nid, art_nnr, art_crev, art_ckbez FROM artikel WHERE row_deleted = %1 AND art_lerledigt = %1 "
                           "AND art_nfert IN (0, 2) AND lower(art_nnr) LIKE ? ORDER BY art_nnr, art_ckbez, art_crev")
                             .arg(d.falseLiteral()),
                         {s("bl-1%")});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 4; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_VorschlaegeGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The counts live outside the lambdas because the check needs both. It relies on our side
    // having run before: otherwise ours is still 0 and it throws.
    int ours = 0, roh = 0;
    bench::compare(
        state, name, {{}, [&] { ours = int(purchase::positions::artikelVorschlaege(t.db(), s("bl-1"), false).size()); }, {}},
        {{}, [&] { roh = bare(t.db()); },
         [&] {
             // Zero is refused as well, since two empty results would agree and yet measure
             // nothing.
             if (ours != roh || ours == 0)
                 throw std::runtime_error(QStringLiteral("the suggestions (%1) and the bare query (%2) found different rows").arg(ours).arg(roh).toStdString());
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_VorschlaegeGegenBare", BM_VorschlaegeGegenBare, 7);
    bench::run(argc, argv);
    std::printf("\n%d articles (ours against the bare work, median of the iterations):\n", kArtikel);
    bench::printRatios(keys, "article-number suggestions", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
