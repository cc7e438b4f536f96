// Two costs of the sales documents against the bare engine, SQLite always, PostgreSQL when the
// PG* variables name a server.
//
// Value: `auftragswert` of one document with 2,000 positions (MIVO_BENCH_ROWS) in 100 groups,
// a tenth of them outside the document discount, every twentieth alternative, against one bare
// SQL aggregate of the same counting positions' line totals split by discountability. Goal: at
// most 2x.
//
// Draws: 1,000 final draws (MIVO_BENCH_DRAWS), each in its own transaction with the taken check
// against 1,000 stored documents, against the bare locked counter update and the same taken
// query. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/CounterStore.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/Belegnummer.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
const int kDraws = bench::sizeFromEnvironment("MIVO_BENCH_DRAWS", 1000);
constexpr int kDrawRounds = 3;  // the iterations of the draws
// Digits of the range: six, or as many as every draw of the run needs.
const int kStellen = std::max(6, int(QString::number(qint64(kDraws) * kDrawRounds).size()));
// A hundred groups, each with a position however few there are.
const int kGroups = std::min(100, kPositions);
// Line prices from 1.35 up to a bound that keeps the document's value near 22.5 million at any
// count of positions (5,000 at the default), within its header field N(10,2).
const int kPreisspanne = std::max(1, 10000000 / kPositions);
constexpr qint64 kDocument = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_salesbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "umsatzsteuer", "nummern", "ntabelle",
                                     "kategorien", "katzuordnung", "histuser"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_nrab2) VALUES (?, 11, 1, 3)"), {kDocument});
        QSqlQuery pos(d.handle()), zus(d.handle()), auf(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_npogid, adt_nvk, adt_nmenge, adt_laktiv) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        zus.prepare(s("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_lkeinrabatt) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kPositions; ++i) {
            bench::execPrepared(pos, {i, kDocument, QString::number(i).rightJustified(4, u'0'), 1 + i % kGroups,
                      QString::number(1 + (i * 37) % kPreisspanne) + s(".35"), QString::number(1 + i % 7) + s(".5"), i % 20 == 0});
            bench::execPrepared(zus, {i, i, i % 10 == 0});
        }
        // The documents the taken check looks through: older numbers of the range.
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 13, ?)"));
        for (int i = 0; i < 1000; ++i)
            bench::execPrepared(auf, {100 + i, s("ALT-%1").arg(i)});
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'RE', ?, 1, ?, 1)"),
               {s("RE-YY-") + QString(kStellen, u'#'), QString(kStellen, u'9').toLongLong()});
        tx.commit();
        // A bare counter of its own, as the engine would keep it.
        frame::withLockedCounter(d, s("$BARE"), [](qint64) { return std::optional<qint64>(0); });
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// ---- value ---------------------------------------------------------------------------------

QString oursValue(Tenant& t) {
    db::DataSession session(t.db());
    return sales::auftragswert(session, kDocument, false).netto.toString(2);
}

// The same counting rule and rounding in one statement: line totals rounded, the discountable
// sum reduced by the document discount, the non-discountable sum added.
QString bareValue(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    const QString sql =
        s("SELECT ROUND(CAST(COALESCE(SUM(CASE WHEN z.adz_lkeinrabatt = %1 THEN ROUND(p.adt_nvk * p.adt_nmenge, 2) END), 0) "
          "* (1 - a.auf_nrab2 / 100.0) AS NUMERIC), 2) + COALESCE(SUM(CASE WHEN z.adz_lkeinrabatt <> %1 THEN "
          "ROUND(p.adt_nvk * p.adt_nmenge, 2) END), 0) FROM auftrag a JOIN auftragdetail p ON p.adt_naufid = a.auf_nid "
          "LEFT JOIN adtzusatz z ON z.adz_nadtid = p.adt_nid AND z.row_deleted = %1 WHERE a.auf_nid = ? AND "
          "p.row_deleted = %1 AND p.adt_laktiv = %1 AND p.adt_lstorno = %1 AND p.adt_lintpos = %1 AND "
          "p.adt_lzwischen2 = %1 AND p.adt_lober = %1 AND p.adt_nadtid = 0 GROUP BY a.auf_nrab2")
            .arg(f);
    QSqlQuery& q = d.execCached(sql, {kDocument});
    if (!q.next())
        throw std::runtime_error("bare aggregate gave no row");
    return QString::number(q.value(0).toDouble(), 'f', 2);
}

void BM_ValueAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    QString ours, bare;
    bench::compare(state, key, {{}, [&] { ours = oursValue(t); }, {}},
                   {{}, [&] { bare = bareValue(t); },
                    [&] {
                        if (!ours.isEmpty() && ours != bare)
                            throw std::runtime_error(("values differ: " + ours + " / " + bare).toStdString());
                    }});
}

// ---- draws ---------------------------------------------------------------------------------

void oursDraws(Tenant& t) {
    db::Database& d = t.db();
    sales::BelegNummer b;
    b.ckey = s("RE");
    b.datum = QDate(2024, 3, 5);
    b.nstatus = 13;
    for (int i = 0; i < kDraws; ++i) {
        d.begin(db::Database::TxMode::Immediate);
        const sales::Ziehung z = sales::endgueltigeNummer(d, b);
        if (!z.ok() || z.nummer.isEmpty())
            throw std::runtime_error("draw failed");
        d.commit();
    }
}

void bareDraws(Tenant& t) {
    db::Database& d = t.db();
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    const QString f = d.falseLiteral();
    const QString lock = s("SELECT nta_nid, nta_nwert FROM ntabelle WHERE nta_ctabelle = '$BARE' AND row_deleted = %1")
                             .arg(f) + (pg ? s(" FOR UPDATE") : QString());
    const QString step = s("UPDATE ntabelle SET nta_nwert = ?, row_version = row_version + 1 WHERE nta_nid = ?");
    const QString taken = s("SELECT COUNT(*) FROM auftrag WHERE RTRIM(auf_cfaufnr) = ? AND row_deleted = %1 AND "
                            "auf_nstatus = ? AND auf_nrev = ? AND auf_nid <> ?")
                              .arg(f);
    for (int i = 0; i < kDraws; ++i) {
        d.begin(db::Database::TxMode::Immediate);
        QSqlQuery& q = d.execCached(lock);
        if (!q.next())
            throw std::runtime_error("no bare counter");
        const qint64 id = q.value(0).toLongLong(), next = q.value(1).toLongLong() + 1;
        q.finish();
        d.execCached(step, {next, id});
        const QString nummer = s("RE-24-") + QString::number(next).rightJustified(kStellen, u'0');
        QSqlQuery& c = d.execCached(taken, {nummer, 13, 0, 0});
        if (!c.next() || c.value(0).toInt() != 0)
            throw std::runtime_error("bare number taken");
        c.finish();
        d.commit();
    }
}

void BM_DrawsAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { oursDraws(t); }, {}}, {{}, [&] { bareDraws(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto werte = bench::registerPerEngine("BM_ValueAgainstBare", BM_ValueAgainstBare, 20);
    const auto ziehungen = bench::registerPerEngine("BM_DrawsAgainstBare", BM_DrawsAgainstBare, kDrawRounds);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions in %d groups, %d draws (ours against the bare work, median of the iterations):\n",
                kPositions, kGroups, kDraws);
    bench::printRatios(werte, "auftragswert", "(goal <= 2x)");
    bench::printRatios(ziehungen, "final draws with the taken check", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
