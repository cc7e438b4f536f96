// adressSuche with two criteria (search term "müller" and city "berlin") over 100,000 addresses
// (MIVO_BENCH_ADDRESSES), the hits read into their rows. Against the bare engine: the same
// SELECT written by hand with the engine's lower() and the values bound, its rows read column by
// column. Goal: at most 1.5x. SQLite always; PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "masters/AdressSuche.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Read during static initialisation, before main(), so the fixture loop and the printed headline
// use the same number for the whole run.
const int kAdressen = bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 100000);

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_adrsuchbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"adresse"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery adr(d.handle());
        adr.prepare(s("INSERT INTO adresse (adr_nid, adr_nadrid, adr_cmatch, adr_ckdnr, adr_cfirma, adr_cname, adr_cvname, "
                      "adr_cstrasse, adr_cplz, adr_cort, adr_ctel1, adr_cmail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        static const char* const firmen[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker"};
        static const char* const orte[] = {"Berlin", "Hamburg", "München", "Köln", "Frankfurt", "Stuttgart", "Dortmund"};
        for (int i = 1; i <= kAdressen; ++i) {
            const bool kontakt = i % 5 != 1;
            // Rows come in groups of five: the first is a main address and gets 0 here, the next
            // four point back at it. For i = 8 this gives 8 - 7 % 5 = 6, and 6 % 5 == 1 marks row
            // 6 as a main address.
            const qint64 haupt = kontakt ? i - (i - 1) % 5 : 0;
            // Name and city both step with i / 5, over 8 names and 7 cities. As 8 and 7 share no
            // factor, Müller and Berlin meet only where i / 5 is a multiple of 56. With 100,000
            // rows that means 4 rows for 0 and 5 each for 56 to 19,992, together 1,789 hits;
            // another array length gives another hit count.
            const QString firma = s("%1 %2 GmbH").arg(s(firmen[(i / 5) % 8])).arg(i / 5);
            const QVariantList v{i,
                                 haupt,
                                 kontakt ? s("K%1").arg(i) : firma.left(10).toUpper(),
                                 kontakt ? s("") : QString::number(10000 + i),
                                 firma,
                                 kontakt ? s("Name %1").arg(i) : s(""),
                                 kontakt ? s("Vorname") : s(""),
                                 s("Straße %1").arg(i % 300),
                                 QString::number(10000 + (i * 7) % 89999),
                                 s(orte[(i / 5) % 7]),
                                 s("030 %1").arg(i),
                                 s("info%1@example.org").arg(i)};
            // Bound by position, so the list above has to keep the column order of the prepared
            // INSERT.
            for (const QVariant& x : v)
                adr.addBindValue(x);
            // exec() reports a failure only through its result. A lost row would lower the hits of
            // both sides alike, and the comparison of the counts could not notice it.
            if (!adr.exec())
                throw std::runtime_error("fixture insert failed");
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    int treffer = -1;

private:
    bench::ScratchDatabase scratch_;
};

const masters::AdressSuchKriterien kKriterien{.suchbegriff = QStringLiteral("müller"), .ort = QStringLiteral("berlin")};

int ours(Tenant& t) { return int(masters::adressSuche(t.db(), kKriterien).size()); }

// The patterns repeat the terms of kKriterien in lower case and have to change together with them.
// Where lower() folds ASCII only, as SQLite's built-in one does, the Ü of an upper-case adr_cmatch
// stays as it is; the row is still found through adr_cfirma, whose ü is small already.
int bare(Tenant& t) {
    db::Database& d = t.db();
    QSqlQuery q = d.exec(s("SELECT adr_nadrid, adr_ckdnr, adr_cmatch, adr_cfirma, adr_cvname, adr_cname, adr_cstrasse, adr_cplz, "
                           "adr_cort, adr_ctel1, adr_cfax, adr_cmail, adr_nid FROM adresse WHERE row_deleted = ") +
                             d.falseLiteral() +
                             s(" AND (lower(adr_cmatch) LIKE ? OR lower(adr_cfirma) LIKE ?) AND lower(adr_cort) LIKE ? "
                               "ORDER BY adr_cfirma, adr_nid"),
                         {s("%müller%"), s("%müller%"), s("%berlin%")});
    int n = 0;
    // Holds one row at a time: the strings are built as a caller would need them, then dropped
    // before the next row.
    QStringList keep;
    while (q.next()) {
        for (int c = 0; c < 12; ++c)
            keep << q.value(c).toString();
        benchmark::DoNotOptimize(q.value(12).toLongLong());
        keep.clear();
        ++n;
    }
    return n;
}

void BM_AdrSuchAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    int a = -1, b = -1;
    // The check needs a positive b, so a search without hits fails instead of timing two empty
    // results. The test a >= 0 lets it pass while ours() has not run yet and a is still -1.
    bench::compare(state, name, {{}, [&] { a = ours(t); }, {}}, {{}, [&] { b = bare(t); }, [&] {
                       if (b <= 0 || (a >= 0 && a != b))
                           throw std::runtime_error("hits differ: " + std::to_string(a) + " vs " + std::to_string(b));
                   }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_AdrSuchAgainstBare", BM_AdrSuchAgainstBare, 7);
    bench::run(argc, argv);
    std::printf("\n%d addresses (ours against the bare work, median of the iterations):\n", kAdressen);
    bench::printRatios(keys, "address search, two criteria", "(goal <= 1.5x)");
    // Drops the tenants and their scratch databases while app still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
