// 200,000 sales documents (MIVO_BENCH_ROWS) of the five kinds over one year, each with one
// position valued by its price, and a tenth as many incoming invoices and credit notes. The key
// figures of 31 December (all 35 figures with the positions' values, stock value and work in
// progress) against the bare statements selecting the same documents with their summed
// positions and counting them per period. SQLite always, PostgreSQL when the PG* variables name
// a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "exchange/statistics/Kennzahlen.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>

using namespace mivo;

namespace {

namespace S = exchange::statistics;

// Sales documents get this many rows and the incoming documents a tenth of it by integer division,
// so 200,000 gives 20,000 of the latter.
const int kBelege = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 200000, 100);
// Last day of the seeded year. The offsets in tagAusZahl run from 0 to 364 and 2025 has 365 days,
// so no seeded document lies after this date.
const QDate kStichtag(2025, 12, 31);

QString s(const char* t) { return QString::fromUtf8(t); }

// The day of the year from the number i: a date expression of the engine.
QString tagAusZahl(db::Database& d, const char* zahl) {
    // PostgreSQL adds an integer to a DATE directly, hence the cast to int; SQLite needs a
    // modifier string such as '+364 days'. A number of 364 gives 31 December, 365 wraps back to 1
    // January. zahl is pasted in as SQL text, so it may be a column name or an expression.
    return d.engine() == db::Engine::PostgreSQL ? s("DATE '2025-01-01' + (%1 % 365)::int").arg(s(zahl))
                                                : s("date('2025-01-01', '+' || (%1 % 365) || ' days')").arg(s(zahl));
}

// Owns the seeded scratch database of one engine. The comparison passes no preparation step, so
// the rows written here serve all iterations unchanged.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_kennzahlbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "eingangsrg", "adresse", "artlager", "artikel", "lagerplatz",
                                     "istzeit", "person", "arbeitszeitist"});
        // Just two addresses exist, while the orders below refer to 1, 2 and 3. A third of them
        // therefore finds no address, and the LEFT JOIN in bare is what keeps those documents in
        // the count.
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Adler'), (2, 'Berg')"));
        // The remainder by 5 picks the status. As 365 is a multiple of 5, the documents of one day
        // all share one status: 31 December has remainder 364, and 364 % 5 = 4, so that day holds
        // status 51 alone.
        bench::insertSeries(d, s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_dbudat, auf_deing)"),
                            s("i, CASE i % 5 WHEN 0 THEN 11 WHEN 1 THEN 13 WHEN 2 THEN 14 WHEN 3 THEN 114 ELSE 51 END, "
                              "'B-' || i, 1 + i % 3, %1, %1")
                                .arg(tagAusZahl(d, "i")),
                            kBelege);
        // Position i belongs to document i, so each document has one. Its value is price times
        // quantity: i = 3 gives (10 + 3) * 2 = 26, and the range is 20 to 32.
        bench::insertSeries(d, s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nmenge)"),
                            s("i, i, '1', 10 + i % 7, 2"), kBelege);
        bench::insertSeries(d, s("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_crgnr, erg_nadrid, erg_ddatum, erg_ddatum2, erg_nrgnetto)"),
                            s("i, i % 2, 'E-' || i, 2, %1, %1, 100").arg(tagAusZahl(d, "i")), kBelege / 10);
        // Refreshes the planner's statistics after the bulk load, so that both sides are planned
        // against the real table sizes.
        d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

using Zaehler = std::array<std::array<int, S::kPerioden>, S::kAbschnitte>;

// The bare work: the documents with their summed positions and the incoming documents of both
// kinds, counted and summed per period.
Zaehler bare(db::Database& d) {
    // Starts at zero through the braces. The first index is the section number less one, the
    // second the period.
    Zaehler z{};
    std::array<std::array<double, S::kPerioden>, S::kAbschnitte> summen{};
    const QString f = d.falseLiteral();
    // Tests the date against each period separately, so one document can count in several of them.
    // k starts at 1. The counts alone are returned; the sums are there so that the adding is part
    // of the bare work.
    auto zaehlen = [&](int k, const QDate& datum, double betrag) {
        for (int p = 0; p < S::kPerioden; ++p)
            if (S::imZeitraum(p, datum, kStichtag)) {
                ++z[std::size_t(k - 1)][std::size_t(p)];
                summen[std::size_t(k - 1)][std::size_t(p)] += betrag;
            }
    };
    QSqlQuery q = d.exec(s("SELECT a.auf_nid, a.auf_nstatus, a.auf_cfaufnr, a.auf_dbudat, r.adr_cmatch, "
                           "(SELECT SUM(x.adt_nvk * x.adt_nmenge) FROM auftragdetail x WHERE x.adt_naufid = a.auf_nid AND x.row_deleted = %1) "
                           "FROM auftrag a LEFT JOIN adresse r ON r.adr_nid = a.auf_nadrid AND r.row_deleted = %1 "
                           "WHERE a.row_deleted = %1 AND a.auf_nstatus IN (11, 13, 14, 114, 51) AND a.auf_dbudat BETWEEN ? AND ? "
                           "AND a.auf_lstorno = %1 AND a.auf_ldurch = %1 AND a.auf_lintern = %1 AND a.auf_lrev = %1 AND a.auf_lprod = %1 "
                           "ORDER BY a.auf_nstatus, a.auf_nid")
                             .arg(f),
                         {QDate(2025, 1, 1), kStichtag});
    while (q.next()) {
        const int art = q.value(1).toInt();
        // The sections do not follow the numeric order of the status: 14 comes second and 13
        // third. The last branch can only mean 51, because the IN list admits no other status.
        const int k = art == 11 ? 1 : art == 14 ? 2 : art == 13 ? 3 : art == 114 ? 4 : 5;
        zaehlen(k, q.value(3).toDate(), q.value(5).toDouble());
    }
    // Kinds 0 and 1 go to sections 6 and 7, array rows 5 and 6, so kAbschnitte must be at least 7.
    for (int art = 0; art <= 1; ++art) {
        QSqlQuery e = d.exec(s("SELECT e.erg_nid, e.erg_crgnr, e.erg_ddatum2, e.erg_nrgnetto, r.adr_cmatch FROM eingangsrg e "
                               "LEFT JOIN adresse r ON r.adr_nid = e.erg_nadrid AND r.row_deleted = %1 WHERE e.row_deleted = %1 "
                               "AND e.erg_nart = ? AND e.erg_ddatum2 BETWEEN ? AND ? ORDER BY e.erg_ddatum2, e.erg_nid")
                                 .arg(f),
                             {art, QDate(2025, 1, 1), kStichtag});
        while (e.next())
            zaehlen(6 + art, e.value(2).toDate(), e.value(3).toDouble());
    }
    return z;
}

// The expected counts are taken once before the comparison starts. The bare run inside it repeats
// the same function as the opposing workload.
void BM_KennzahlenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    S::Kennzahlen ours;
    const Zaehler erwartet = bare(t.db());
    Zaehler gezaehlt{};
    bench::compare(state, key,
                   {{}, [&] { ours = S::kennzahlenRechnen(t.db(), {kStichtag, false, 1, 1}); },
                    [&] {
                        // Compares the counts cell by cell and stops at the first difference, so a
                        // fast but wrong result ends in an exception instead of a ratio.
                        for (int k = 0; k < S::kAbschnitte; ++k)
                            for (int p = 0; p < S::kPerioden; ++p)
                                if (ours.werte[std::size_t(k)][std::size_t(p)].anzahl != erwartet[std::size_t(k)][std::size_t(p)])
                                    throw std::runtime_error("the figures differ from the bare counts");
                        // Equal counts say nothing about the amounts. Each seeded order is worth
                        // at least 20, so a zero sum here means that the position values were not
                        // added.
                        if (ours.werte[0][4].summe.isZero())
                            throw std::runtime_error("the orders were not valued");
                    }},
                   {{}, [&] { gezaehlt = bare(t.db()); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Registration has to come before the run, and the returned keys are what printRatios later
    // uses to find the results.
    const auto keys = bench::registerPerEngine("BM_KennzahlenGegenBare", BM_KennzahlenGegenBare, 5);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    const std::string was = "key figures of a year, " + std::to_string(kBelege) + " documents";
    bench::printRatios(keys, was.c_str(), "(goal <= 2x)");
    // Drops the tenants while the application object and the context still exist.
    bench::perEngine<Tenant>().clear();
    // The service is a local object of main, so the registered pointer is taken back before it
    // goes out of scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
