// The article search over MIVO_BENCH_ARTICLES (default 100,000) articles, half of them with an
// extension row, with three criteria (number begins with "1", short text contains "ro", articles
// not to be used hidden): artikelSuchen with its case folding, bound values and ordering,
// against the bare engine running a hand-written query of the same rows (plain lower(), the
// same join, ORDER BY in the engine) and reading every value. Goal: at most 1.5x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/ArtikelSuche.h"
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

// Fills one article table per engine, then lets artikelSuchen and a hand-written query look for
// the same articles. Both sides only read, so the rows stay in place between iterations and no
// reset step is needed. The two row counts meet in the last callback, which stops the benchmark if
// the criteria and the SQL have drifted apart.
const int kArtikel = bench::sizeFromEnvironment("MIVO_BENCH_ARTICLES", 100000, 1000);
QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_artsuche")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "artzusatz", "artlief", "masartikel", "katzuordnung", "person", "adresse"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle()), zus(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_lerledigt, art_cwerks, art_nvk) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        zus.prepare(s("INSERT INTO artzusatz (arz_nid, arz_nartid, arz_cabmess) VALUES (?, ?, ?)"));
        // "Bronze-Buchse" and "Trommel" contain "ro" after their first letter, so a side that
        // matched inside the text would find more rows than one that matches its beginning.
        static const char* const texte[] = {"Rohr", "Profil", "Blech", "Schraube", "Bronze-Buchse", "Winkel", "Trommel"};
        for (int i = 1; i <= kArtikel; ++i) {
            // Article 161 gets number 1127, text "Rohr 64" and art_nfert 5 and is found by the
            // bare query. Article 21 has number 147 and text "Rohr 21", but its art_nfert of 3
            // excludes it. Since 7 and 100000 share no factor, numbers do not repeat up to 100000
            // articles.
            for (const QVariant& v : QVariantList{i, QString::number(i * 7 % 100000), s("%1 %2").arg(s(texte[i % 7])).arg(i % 97), i % 6,
                                                  i % 10 == 0, s("1.4301"), (i % 500) / 10.0})
                art.addBindValue(v);
            if (!art.exec())
                throw std::runtime_error("fixture insert failed");
            // Only even articles get an extension row, so the join also meets articles without
            // one.
            if (i % 2 == 0) {
                for (const QVariant& v : QVariantList{i, i, s("%1 x %2").arg(i % 300).arg(i % 40)})
                    zus.addBindValue(v);
                if (!zus.exec())
                    throw std::runtime_error("fixture insert failed");
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// These values and the WHERE clause of bare() describe the same selection and must be changed
// together. With innerhalb false, the short text is compared from its beginning, which the SQL
// does with substr(…, 1, 2).
articles::ArtikelSuchKriterien kriterien() {
    articles::ArtikelSuchKriterien k;
    k.nummer = s("1");
    k.kurztext = s("ro");
    k.innerhalb = false;
    k.nichtVerwendbareAusblenden = true;
    return k;
}

int bare(db::Database& d) {
    const QString f = d.falseLiteral();
    // The deletion test for artzusatz stands in the ON clause; in WHERE it would drop the articles
    // that have no extension row. All occurrences of %1 take the engine's literal for false, while
    // the two search texts are bound.
    QSqlQuery q = d.exec(s("SELECT art_lkalkok, CASE WHEN art_mbild = '' THEN 1 ELSE 0 END AS lbild, art_nfert, art_nnr, art_crev, "
                           "art_ckbez, art_cteil, art_cwerks, arz_cabmess, art_nid, art_lerledigt, art_dlaen, art_nvk, art_nuser "
                           "FROM artikel LEFT JOIN artzusatz ON arz_nartid = art_nid AND artzusatz.row_deleted = %1 "
                           "WHERE artikel.row_deleted = %1 AND art_nfert IN (0, 1, 2, 5) AND substr(lower(art_nnr), 1, 1) = ? "
                           "AND substr(lower(art_ckbez), 1, 2) = ? AND art_lerledigt = %1 ORDER BY art_ckbez, art_lkalkok, lbild, art_nfert")
                             .arg(f),
                         {s("1"), s("ro")});
    int n = 0;
    while (q.next()) {
        // 14 is the number of selected columns and must follow the SELECT list. DoNotOptimize
        // keeps the compiler from dropping reads whose results are not used.
        for (int c = 0; c < 14; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_SucheGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Both counts live outside the callbacks because the check needs the result of each side, so
    // our search must have run before it.
    int ours = 0, roh = 0;
    bench::compare(
        state, name, {{}, [&] { ours = int(articles::artikelSuchen(t.db(), kriterien()).size()); }, {}},
        {{}, [&] { roh = bare(t.db()); },
         [&] {
             // Compares the number of rows, not their contents. Zero is refused as well, since two
             // empty results would agree without measuring a search.
             if (ours != roh || ours == 0)
                 throw std::runtime_error("the search and the bare query found different rows");
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_SucheGegenBare", BM_SucheGegenBare, 7);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "article search, 3 criteria", "(goal <= 1.5x)");
    // Drops the scratch databases before the application object goes.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
