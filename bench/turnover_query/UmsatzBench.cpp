// The turnover query `umsaetze` for the year 2024 with work in progress over 100,000 documents
// (MIVO_BENCH_ROWS; 30 % orders, 60 % invoices, 10 % credit notes over 2024 and 2025), three
// quotas per document (ten per order, January to October 2024) and ten positions per document
// (every invoice position linked to an order position), against the bare statements summing the
// same rows: the documents of the period, the quotas per order and month, the invoices'
// linked positions. A fresh session each time, so the kept quota sets are built in every run.
// SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 3x.
#include "bench/support/BenchSupport.h"
#include "exchange/statistics/UmsatzAbfrage.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace mivo;

namespace {

const int kDokumente = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 100000, 100);
const int kAuftraege = kDokumente * 3 / 10;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_umsatzbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "auftragquoten", "adresse", "umsatzsteuer", "zahlungen", "eingangsrg",
                                     "kategorien", "katzuordnung", "werk", "artikel", "mengeneinheit"});
        const bool pg = engine == db::Engine::PostgreSQL;
        const QString tag = pg ? s("(DATE '2024-01-01' + (i % 730))") : s("date('2024-01-01', '+' || (i % 730) || ' days')");
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        bench::insertSeries(d, s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_lintern)"),
                            s("i, 'Kunde ' || i, %1").arg(pg ? s("(i % 10 = 0)") : s("(i % 10 = 0)")), 100);
        bench::insertSeries(d, s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_dbudat, auf_nwert, auf_nwertv, auf_nust)"),
                            s("i, CASE WHEN i <= %1 THEN 11 WHEN i %% 10 = 0 THEN 51 ELSE 13 END, 'B-' || i, 1 + i %% 100, %2, %2, "
                              "100 + (i %% 100) * 10, 100 + (i %% 100) * 10, 1")
                                .arg(kAuftraege)
                                .arg(tag)
                                .replace(s("%%"), s("%")),
                            kDokumente);
        bench::insertSeries(d, s("INSERT INTO auftragquoten (auq_nid, auq_naufid, auq_nadtid, auq_nmonat, auq_njahr, auq_nproz, auq_nwert)"),
                            s("i, 1 + (i - 1) %% %1, 0, 1 + ((i - 1) / %1) %% 10, 2024, 10, 10").arg(kAuftraege).replace(s("%%"), s("%")),
                            qint64(kAuftraege) * 10);
        // Position i belongs to document 1 + (i - 1) % D; an invoice's position names the
        // position of the same rank of order 1 + (document - 1) % orders.
        const QString dok = s("(1 + (i - 1) %% %1)").arg(kDokumente).replace(s("%%"), s("%"));
        bench::insertSeries(d, s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nmenge, adt_nvk, adt_nadtid2)"),
                            s("i, %1, 1, 10, CASE WHEN %1 > %2 AND %1 %% 10 <> 0 THEN 1 + (%1 - 1) %% %2 + ((i - 1) / %3) * %3 ELSE 0 END")
                                .arg(dok)
                                .arg(kAuftraege)
                                .arg(kDokumente)
                                .replace(s("%%"), s("%")),
                            qint64(kDokumente) * 10);
        if (pg)
            d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

sales::umsatz::Anfrage jahr() {
    sales::umsatz::Anfrage a;
    a.von = QDate(2024, 1, 1);
    a.bis = QDate(2024, 12, 31);
    a.lteilfertig = true;
    return a;
}

// The bare reads of the same rows, summed as the query sums them.
int bare(db::Database& d) {
    const QString f = d.falseLiteral();
    int zeilen = 0;
    double summe = 0;
    QSqlQuery b = d.exec(s("SELECT a.auf_nid, a.auf_nstatus, a.auf_nwert, c.adr_lintern, u.ums_nsatz FROM auftrag a JOIN adresse c ON c.adr_nid = a.auf_nadrid "
                           "AND c.row_deleted = %1 JOIN umsatzsteuer u ON u.ums_nid = a.auf_nust AND u.row_deleted = %1 WHERE a.row_deleted = %1 AND "
                           "((a.auf_nstatus IN (13, 51) AND a.auf_deing >= ? AND a.auf_deing <= ?) OR a.auf_nstatus = 11)")
                             .arg(f),
                         {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    while (b.next()) {
        summe += b.value(2).toDouble();
        ++zeilen;
    }
    QSqlQuery q = d.exec(s("SELECT auq_naufid, auq_njahr, auq_nmonat, SUM(auq_nwert) FROM auftragquoten WHERE row_deleted = %1 GROUP BY 1, 2, 3").arg(f));
    while (q.next()) {
        summe += q.value(3).toDouble();
        ++zeilen;
    }
    QSqlQuery p = d.exec(s("SELECT d.adt_naufid, d.adt_nadtid2, d.adt_nmenge * d.adt_nvk FROM auftragdetail d JOIN auftrag a ON a.auf_nid = d.adt_naufid "
                           "WHERE d.row_deleted = %1 AND a.auf_nstatus = 13 AND a.auf_deing >= ? AND a.auf_deing <= ? AND d.adt_nadtid2 <> 0")
                             .arg(f),
                         {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    while (p.next()) {
        summe += p.value(2).toDouble();
        ++zeilen;
    }
    benchmark::DoNotOptimize(summe);
    return zeilen;
}

void BM_UmsatzabfrageGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    int zeilen = 0;
    bench::compare(state, key,
                   {{},
                    [&] {
                        db::DataSession session(t.db());
                        exchange::statistics::umsaetze(session, jahr(), QDate(2025, 6, 30));
                        zeilen = session.cursor(s("currechnung"))->rowCount();
                    },
                    [&] {
                        if (zeilen < kDokumente / 3)
                            throw std::runtime_error("too few turnover rows: " + std::to_string(zeilen));
                    }},
                   {{}, [&] { bare(t.db()); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto keys = bench::registerPerEngine("BM_UmsatzabfrageGegenBare", BM_UmsatzabfrageGegenBare, 3);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "turnover query, one year with work in progress", "(goal <= 3x)");
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
