// Deleting an order with MIVO_BENCH_POSITIONS positions (default 500), one cost line per
// position and two folder assignments, against the bare engine writing the same rows, on both
// engines. The operation: `eintragLoeschen` with the dependent tables "auftragdetail" (through a
// stand-in for the positions' routine that marks them) and "materf": one transaction under the
// record lock through the commit pipeline with the standard hooks (a history row and a deletion
// log row per marked row), and the bin row with the list of marked rows. The bare side, in one
// transaction with prepared statements: marks the same rows deleted by key (row_version + 1),
// inserts a history row and a deletion log row for each and the bin row with the same list. The
// questions are answered by a scripted message service. Each iteration restores the rows untimed.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/DataSession.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "tests/stock/StockTables.h"
#include "tests/support/SchemaTables.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/entries/PapierkorbRecord.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;

namespace {

int positionCount() { return bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 500, 10); }
constexpr int kUser = 7;

// One order with its dependent rows and the lock objects the delete needs. Deleting here sets a
// flag and leaves the rows in place, so reset() can revive them instead of inserting them again.
struct Tenant {
    explicit Tenant(db::Engine engine) : scratch(engine, QStringLiteral("entrydelete")) {
        db::Database& d = scratch.db();
        // Supplies the tables used below that the next list does not name: auftrag, auftragdetail,
        // histuser and loeschprotokoll.
        test::createStockTables(d);
        test::createSchemaTables(d, {"kategorien", "katzuordnung", "papierkorb", "person", "materf", "sperren", "istzeit"});
        // bare() asks this catalog for the key column of each table, so it must be set before the
        // first run.
        d.setCatalog(&schema::Registry::instance());
        lockService = db::RecordLockService::open(scratch.info());
        locks = std::make_unique<frame::RecordLocks>(d, *lockService);
        const int n = positionCount();
        // The key is kept because every dependent row, the request and the bin row refer to it.
        order = test::insertKeyedRow(d, QStringLiteral("auftrag"), F::auftrag::auf_nid, {{F::auftrag::auf_nstatus, 11}});
        db::Transaction tx(d);
        for (int i = 0; i < n; ++i) {
            // Positions and cost lines both point straight at the order, so each table is found by
            // its own order column. With the default of 500 the order has 1,000 such rows.
            test::insertKeyedRow(d, QStringLiteral("auftragdetail"), F::auftragdetail::adt_nid, {{F::auftragdetail::adt_naufid, order}, {F::auftragdetail::adt_nmenge, 2}});
            test::insertKeyedRow(d, QStringLiteral("materf"), F::materf::maf_nid, {{F::materf::maf_naufid, order}, {F::materf::maf_nmenge, 1}});
        }
        for (int f = 1; f <= 2; ++f)
            test::insertKeyedRow(d, QStringLiteral("katzuordnung"), F::katzuordnung::akt_nid,
                                 {{F::katzuordnung::akt_nzuord, order}, {F::katzuordnung::akt_nkatid, f}, {F::katzuordnung::akt_nstatus, 11}});
        tx.commit();
    }
    // Every row of the fixture live again, the bin and the logs empty.
    void reset() {
        db::Database& d = scratch.db();
        // No condition is needed, since these tables hold nothing but the fixture. row_version is
        // not set back; it goes on rising with each bare run, which does no harm because bare()
        // finds its rows by key alone.
        for (const char* t : {"auftrag", "auftragdetail", "materf", "katzuordnung"})
            d.exec(QStringLiteral("UPDATE %1 SET row_deleted = %2").arg(QString::fromLatin1(t), d.falseLiteral()));
        // Without this the bin and the logs would grow with each iteration, and later runs would
        // insert into ever larger tables.
        for (const char* t : {"papierkorb", "histuser", "loeschprotokoll"})
            d.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // Lists each row the delete has to mark, the order first and then table by table in key order:
    // 1 + 500 + 500 + 2 = 1003 pairs by default. It does not look at row_deleted, so it relies on
    // the fixture holding just this order.
    std::vector<std::pair<QString, qint64>> rows() {
        std::vector<std::pair<QString, qint64>> out{{QStringLiteral("auftrag"), order}};
        const struct {
            const char* table;
            const char* key;
            const char* fk;
        } deps[] = {{"auftragdetail", F::auftragdetail::adt_nid, F::auftragdetail::adt_naufid}, {"materf", F::materf::maf_nid, F::materf::maf_naufid}, {"katzuordnung", F::katzuordnung::akt_nid, F::katzuordnung::akt_nzuord}};
        for (const auto& dep : deps) {
            QSqlQuery q = scratch.db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(QString::fromLatin1(dep.key), QString::fromLatin1(dep.table), QString::fromLatin1(dep.fk)), {order});
            while (q.next())
                out.emplace_back(QString::fromLatin1(dep.table), q.value(0).toLongLong());
        }
        return out;
    }
    // Members are destroyed in reverse order: the locks go before the lock service and the
    // database they refer to. Reordering these fields would leave them with dangling references.
    bench::ScratchDatabase scratch;
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    qint64 order = 0;
};

// Runs the measured delete once. The rows must be live, so reset() has to come first.
void ours(Tenant& t, frame::ScriptedMessageService& messages) {
    navigator::DeleteRequest r;
    r.listType = 11;
    r.table = QStringLiteral("auftrag");
    r.keyField = F::auftrag::auf_nid;
    r.ids = {t.order};
    // Each entry pairs a dependent table with its order column. The first is handled by the
    // routine that main() registers. The folder assignments are not listed here, although bare()
    // does mark them.
    r.weitere = {QStringLiteral("auftragdetail,adt_naufid"), QStringLiteral("materf,maf_naufid")};
    // Grants each permission asked for, so no missing right can stop the delete.
    r.berechtigung = [](const QString&, int) { return true; };
    r.locks = t.locks.get();
    // The answer is queued before the call, because the question comes up while the delete is
    // running.
    messages.answerMessage(frame::ResultYes);
    // Counts deleted orders, not marked rows, so 1 is right however many positions there are.
    if (navigator::eintragLoeschen(t.scratch.db(), r, kUser).deleted != 1)
        throw std::runtime_error("delete failed");
}

void bare(Tenant& t) {
    db::Database& d = t.scratch.db();
    namespace H = F::histuser;
    namespace D = F::loeschprotokoll;
    namespace P = F::papierkorb;
    // Reading the keys is part of the timed work, since the measured delete has to find its rows
    // too.
    const std::vector<std::pair<QString, qint64>> rows = t.rows();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const QDateTime now = d.serverTime();
    // SQLite stores the time as text in this fixed form, while PostgreSQL is given the date value
    // itself. Read once, it is the same for all rows of this delete.
    const QVariant stamp = d.engine() == db::Engine::SQLite ? QVariant(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(now);
    const QString history = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", H::kTable, H::nuser,
                                        H::dupdated, H::ctable, H::nrecno, H::nid, H::changes, H::crechner, H::programm);
    // The status is written into the statement as a literal, so eight columns need only seven bind
    // values.
    const QString log = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, %1, ?)", D::kTable, D::njahr, D::ctab,
                                    D::nrecno, D::cuser, D::tdatum, D::nloeid, D::lstatus, D::protokoll)
                            .arg(d.trueLiteral());
    QStringList lines;
    for (const auto& [table, id] : rows) {
        // The update texts differ only by table, so the loop needs four of them plus the two log
        // inserts, however many rows there are.
        const QString key = d.catalog()->table(table)->keyField;
        // finish() releases the result, so the cached statement is free for the next row.
        d.execCached(QStringLiteral("UPDATE %1 SET row_deleted = %2, row_version = row_version + 1 WHERE %3 = ?").arg(table, d.trueLiteral(), key), {id})
            .finish();
        d.execCached(history, {kUser, stamp, table, 0, id, QStringLiteral("gelöscht\r"), QStringLiteral("bench"), QStringLiteral("bench")}).finish();
        d.execCached(log, {now.date().year(), table, 0, QStringLiteral("bench"), stamp, id, QStringLiteral("bench")}).finish();
        // One line per marked row, such as "materf;12". The bin row stores them joined by line
        // breaks.
        lines << table + QLatin1Char(';') + QString::number(id);
    }
    // The bin row comes last because it needs the complete list.
    const qint64 bin = d.nextId(QString::fromLatin1(P::kTable), QString::fromLatin1(P::pap_nid));
    d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)", P::kTable, P::pap_nid, P::pap_ctable,
                             P::pap_cfeld, P::pap_nloeid, P::pap_nuser, P::pap_ddate, P::pap_mzeilen),
                 {bin, QStringLiteral("auftrag"), F::auftrag::auf_nid, t.order, kUser, stamp, lines.join(QLatin1Char('\n'))})
        .finish();
    tx.commit();
}

// Sets up the context with the fixture's database and user, then compares the two sides. Both are
// declared before the runs and outlive them.
void deleteOrder(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScopedAppContext context;
    context.context().tenant.database = &t.scratch.db();
    context.context().user.nuserlogin = kUser;
    frame::ScriptedMessageService messages;
    // Each side restores the rows before its run, because the previous run has left them marked as
    // deleted. Nothing is cleaned up afterwards, so the last run's marks stay until the fixture is
    // destroyed.
    bench::compare(state, key, {[&] { t.reset(); }, [&] { ours(t, messages); }, {}}, {[&] { t.reset(); }, [&] { bare(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Must be registered before the run starts, as the request names auftragdetail as a dependent
    // table.
    navigator::registerPositionDelete([](db::DataSession& s, qint64 document, std::vector<navigator::MarkedRow>& marked) {
        navigator::BinRecord r;
        // Takes the keys of the order's positions that are still live and marks them. The record
        // is local and serves to collect what was marked.
        navigator::markDeleted(s, QStringLiteral("auftragdetail"), navigator::liveKeys(s, QStringLiteral("auftragdetail"), QStringLiteral("adt_naufid = ?"), {document}), r);
        // Appended to the caller's list rather than replacing it, so rows marked earlier are kept.
        marked.insert(marked.end(), r.marked.begin(), r.marked.end());
        return QString();
    });
    const auto keys = bench::registerPerEngine("delete_order", deleteOrder, 10);
    bench::run(argc, argv);
    std::printf("\nDeleting an order with %d positions and %d cost lines (operation / bare engine):\n", positionCount(), positionCount());
    bench::printRatios(keys, "delete of the order", "goal <= 2x");
    // Closes the fixtures' databases and lock services before the application object goes out of
    // scope.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
