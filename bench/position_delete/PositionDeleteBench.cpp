// Deleting a position with 200 dependent rows (day plans, week plans, links both ways) and
// restoring it, against the bare engine writing the same rows, on both engines. Ours:
// `pos_loeschen` and its undo, each one transaction through the commit pipeline with the
// standard hooks (history rows, deletion log rows) and the bin row of the deletion. The bare
// side, each in one transaction with prepared statements: the position's "being deleted" mark
// set and cleared, every row marked deleted by key (row_version + 1) with a history row and a
// deletion log row, the bin row with the list; then every row taken back, again with a history
// row and a deletion log row (as the pipeline logs restores), and the bin row marked used.
// Each iteration makes the rows live again untimed. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/positions/PositionLoeschen.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;

namespace {

constexpr int kUser = 7;
// Dealt out in turn over three tables: 67 day plans, 67 week plans and 66 links.
constexpr int kDependents = 200;

QString l(const char* t) { return QString::fromLatin1(t); }

// Holds one position with its dependents for both sides. The rows are created once; reset() makes
// them live again, so keys and row count stay the same over all iterations.
struct Tenant {
    explicit Tenant(db::Engine engine) : scratch(engine, QStringLiteral("posdelete")) {
        db::Database& d = scratch.db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "tagplan", "planung", "poszuordnung", "istzeit",
                                     "auftragquoten", "kalk_positionen", "kalk_werte", "artikel", "stueckliste", "stueckliste2",
                                     "sollzeit", "papierkorb", "histuser", "loeschprotokoll", "person", "schluesselmarke"});
        // Has to be set before bare() runs, whose marking step asks this catalogue for the key
        // column of each table.
        d.setCatalog(&schema::Registry::instance());
        const qint64 order = test::insertKeyedRow(d, l("auftrag"), l(F::auftrag::auf_nid), {{l(F::auftrag::auf_nstatus), 11}});
        position = test::insertKeyedRow(d, l("auftragdetail"), l(F::auftragdetail::adt_nid), {{l(F::auftragdetail::adt_naufid), order}, {l(F::auftragdetail::adt_npos), l("001")}});
        db::Transaction tx(d);
        // The remainder by 3 picks the table. Links fall on i = 2, 5, 8 and so on, where even i
        // fills the second position column and odd i the first: i = 2 links one way, i = 5 the
        // other, 33 rows each.
        for (int i = 0; i < kDependents; ++i) {
            if (i % 3 == 0)
                test::insertKeyedRow(d, l("tagplan"), l(F::tagplan::tag_nid), {{l(F::tagplan::tag_nadtid), position}});
            else if (i % 3 == 1)
                test::insertKeyedRow(d, l("planung"), l(F::planung::pla_nid), {{l(F::planung::pla_nadtid), position}});
            else
                test::insertKeyedRow(d, l("poszuordnung"), l(F::poszuordnung::poz_nid), {{l(i % 2 ? F::poszuordnung::poz_nposid : F::poszuordnung::poz_nposid2), position}});
        }
        tx.commit();
        for (const auto& [table, key, fk] : deps) {
            // One statement form serves all three tables. Links are searched in both position
            // columns; for the other two tables the same column stands on both sides of the OR, so
            // two values are bound in every case. The table name is compared as a std::string, by
            // content and not by pointer.
            QSqlQuery q = d.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? OR %4 = ? ORDER BY %1")
                                     .arg(l(key), l(table), l(fk), l(table == std::string("poszuordnung") ? F::poszuordnung::poz_nposid2 : fk)),
                                 {position, position});
            while (q.next())
                rows.emplace_back(l(table), q.value(0).toLongLong());
        }
    }
    // Brings back the start state by plain SQL, which writes no history itself. Emptying the bin
    // and both logs keeps them from growing over the iterations and leaves no older bin row for
    // the undo to find. Row versions are not set back; they go on rising.
    void reset() {
        db::Database& d = scratch.db();
        for (const char* t : {"auftragdetail", "tagplan", "planung", "poszuordnung"})
            d.exec(QStringLiteral("UPDATE %1 SET row_deleted = %2").arg(l(t), d.falseLiteral()));
        for (const char* t : {"papierkorb", "histuser", "loeschprotokoll"})
            d.exec(QStringLiteral("DELETE FROM %1").arg(l(t)));
    }
    // Names a dependent table, its key column and the column that points to the position.
    struct Dep {
        const char* table;
        const char* key;
        const char* fk;
    };
    // The order here decides the order of rows, and with it the order in which the bare side marks
    // them and lists them in the bin row.
    static constexpr Dep deps[] = {{"tagplan", F::tagplan::tag_nid, F::tagplan::tag_nadtid}, {"planung", F::planung::pla_nid, F::planung::pla_nadtid},
                                   {"poszuordnung", F::poszuordnung::poz_nid, F::poszuordnung::poz_nposid}};
    bench::ScratchDatabase scratch;
    qint64 position = 0;
    std::vector<std::pair<QString, qint64>> rows;  // the dependents, in the routine's order
};

// Opens a session per call, so the undo starts without anything the deletion's session had loaded
// and has to find its work in the database. The hooks belong to the session and are attached each
// time.
void ours(Tenant& t, bool undo) {
    db::DataSession s(t.scratch.db());
    frame::attachStandardHooks(s, kUser);
    if (!sales::pos_loeschen(s, 0, t.position, undo))
        throw std::runtime_error("pos_loeschen failed");
}

// SQLite has no date type of its own, so the time goes in as text without fractions of a second,
// such as "2026-03-02 07:05:09". Otherwise the driver gets the QDateTime itself.
QVariant stampOf(db::Database& d, const QDateTime& now) {
    return d.engine() == db::Engine::SQLite ? QVariant(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(now);
}

// Writes by hand what the deletion or its undo leaves behind. Deleting gives 203 history rows (two
// for the flag, one for the position, 200 for the dependents) and 201 log rows; the undo gives 202
// of each, the bin row included.
void bare(Tenant& t, bool undo) {
    db::Database& d = t.scratch.db();
    namespace H = F::histuser;
    namespace D = F::loeschprotokoll;
    namespace P = F::papierkorb;
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // Asked for once, so that all rows of the transaction carry the same time and the query is not
    // repeated per row.
    const QDateTime now = d.serverTime();
    const QVariant stamp = stampOf(d, now);
    const QString history = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", H::kTable, H::nuser,
                                        H::dupdated, H::ctable, H::nrecno, H::nid, H::changes, H::crechner, H::programm);
    const QString log = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", D::kTable, D::njahr,
                                    D::ctab, D::nrecno, D::cuser, D::tdatum, D::nloeid, D::lstatus, D::protokoll);
    // One row's change in three statements: the flag with the version, the history row and the log
    // row. The table must be known to the catalogue, because its entry is used at once for the key
    // column.
    const auto mark = [&](const QString& table, qint64 id, bool deleted) {
        const QString key = d.catalog()->table(table)->keyField;
        // The statement text differs by table and flag alone, with the id bound, so a cached
        // statement serves all rows of a table. finish() releases it after each use, so it is not
        // left active when the transaction commits.
        d.execCached(QStringLiteral("UPDATE %1 SET row_deleted = %2, row_version = row_version + 1 WHERE %3 = ?")
                         .arg(table, deleted ? d.trueLiteral() : d.falseLiteral(), key),
                     {id})
            .finish();
        d.execCached(history, {kUser, stamp, table, 0, id, deleted ? l("gelöscht\r") : l("wiederhergestellt\r"), l("bench"), l("bench")})
            .finish();
        // The log names the row as table and id, so day plan 17 becomes "tagplan-17". The status
        // is true for a deletion and false for a restore.
        d.execCached(log, {now.date().year(), table + QLatin1Char('-') + QString::number(id), 0, l("bench"), stamp, id, deleted, l("bench")})
            .finish();
    };
    const QString position = l("auftragdetail");
    if (!undo) {
        // The flag goes up and down again inside the transaction. It ends as it began, but the
        // position's version has risen by two and two history rows stand.
        for (const bool flag : {true, false}) {
            d.execCached(QStringLiteral("UPDATE auftragdetail SET adt_lloesch = %1, row_version = row_version + 1 WHERE adt_nid = ?")
                             .arg(flag ? d.trueLiteral() : d.falseLiteral()),
                         {t.position})
                .finish();
            d.execCached(history, {kUser, stamp, position, 0, t.position, l("ADT_LLOESCH\r"), l("bench"), l("bench")}).finish();
        }
        // The position comes first, then the dependents, one "table;id" per line, which makes 201
        // lines in the bin row.
        QStringList lines{position + QLatin1Char(';') + QString::number(t.position)};
        mark(position, t.position, true);
        for (const auto& [table, id] : t.rows) {
            mark(table, id, true);
            lines << table + QLatin1Char(';') + QString::number(id);
        }
        const qint64 bin = d.nextId(l(P::kTable), l(P::pap_nid));
        d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)", P::kTable, P::pap_nid,
                                 P::pap_ctable, P::pap_cfeld, P::pap_nloeid, P::pap_nuser, P::pap_ddate, P::pap_mzeilen),
                     {bin, position, l(F::auftragdetail::adt_nid), t.position, kUser, stamp, lines.join(QLatin1Char('\n'))})
            .finish();
    } else {
        // The highest key comes first, so the latest deletion of this position is the one undone.
        // The list is fetched as part of the work, but the rows to restore are taken from t.rows.
        QSqlQuery b = d.exec(QStringLiteral("SELECT pap_nid, pap_mzeilen FROM papierkorb WHERE pap_ctable = ? AND pap_nloeid = ? "
                                            "ORDER BY pap_nid DESC"),
                             {position, t.position});
        if (!b.next())
            throw std::runtime_error("no bin row");
        const qint64 bin = b.value(0).toLongLong();
        // The result is closed before the updates begin; the id has been copied out already.
        b.finish();
        mark(position, t.position, false);
        for (const auto& [table, id] : t.rows)
            mark(table, id, false);
        // Using up the bin row is itself a marking as deleted, so it too gets a history row and a
        // log row.
        mark(l(P::kTable), bin, true);
    }
    tx.commit();
}

// Deletion and undo are timed together and in this order, as the undo needs the bin row the
// deletion has just written. The context names the tenant's database and user before the operation
// runs.
void deleteAndUndo(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScopedAppContext context;
    context.context().tenant.database = &t.scratch.db();
    context.context().user.nuserlogin = kUser;
    frame::ScriptedMessageService messages;
    bench::compare(state, key, {[&] { t.reset(); }, [&] { ours(t, false); ours(t, true); }, {}},
                   {[&] { t.reset(); }, [&] { bare(t, false); bare(t, true); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const auto keys = bench::registerPerEngine("position_delete_undo", deleteAndUndo, 15);
    bench::run(argc, argv);
    std::printf("\nDeleting and restoring a position with %d dependent rows (operation / bare engine):\n", kDependents);
    bench::printRatios(keys, "delete and undo of the position", "goal <= 2x");
    // Ends the tenants and their databases while the application object is still there.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
