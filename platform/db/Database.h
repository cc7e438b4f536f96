#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "platform/db/TableMeta.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace mivo::db {

// The highest key of each table whose rows were removed for good, kept in the tenant database
// itself (declared with the system tables of the schema): key draws start above it, so a key
// still named by the history is never issued again, whatever became of the counters.
inline const QString kKeyMarkTable = QStringLiteral("schluesselmarke");
inline const QString kKeyMarkTableField = QStringLiteral("skm_ctabelle");
inline const QString kKeyMarkValueField = QStringLiteral("skm_nhoechst");

// One connection to one tenant database. Every statement goes through exec() with bound
// parameters; failures throw DbError with the engine's code mapped to a DbErrorKind.
// Not thread-safe: one Database per thread (the program is single-threaded).
class Database {
public:
    enum class TxMode { Deferred, Immediate };

    // SQLite: write-ahead log on a local disk, rollback journal on a network file system.
    static std::unique_ptr<Database> open(const ConnectionInfo& info);
    // A connection that changes nothing, not even the file header: for looking at a file
    // before it is taken as a tenant. A missing SQLite file is not created.
    static std::unique_ptr<Database> openReadOnly(const ConnectionInfo& info);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return info_.engine; }
    const ConnectionInfo& connectionInfo() const { return info_; }
    QSqlDatabase& handle() { return db_; }

    // Runs one statement; positional '?' placeholders take params in order. A null QString
    // binds as '' (columns are NOT NULL); an invalid QVariant binds as NULL.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // How a result is read. `Whole`: the caller may run other statements while it reads.
    // `Drained`: the caller reads every row before the connection runs anything else, so
    // PostgreSQL may stream it (faster for the many small reads of cursors).
    enum class Fetch { Whole, Drained };
    // As exec(), keeping the prepared statement for the next call with the same text. The
    // returned query is valid until the next call with that text.
    QSqlQuery& execCached(const QString& sql, const QVariantList& params = {}, Fetch fetch = Fetch::Whole);
    // SQLite: a read of every row of `sql` (a SELECT) with `params` bound, on a statement kept
    // for the next call with that text and read by ResultRows, which resets it. The driver
    // builds a record of column names and types at every execution, far more than a keyed
    // read of a wide table costs the engine itself. Null on other engines, and when the engine
    // refuses the text or a value: execCached then runs it and reports the failure.
    sqlite3_stmt* sqliteRead(const QString& sql, const QVariantList& params);
    // A statement without result rows as execCached runs it, kept prepared (on SQLite without
    // the driver's per-value bookkeeping); the count of rows it changed.
    int execWrite(const QString& sql, const QVariantList& params = {});
    // A read repeated per record: runs through execCached, hands the query to `lesen` and
    // finishes it afterwards, also on a throw (an unfinished SQLite statement keeps its read
    // snapshot open). Returns what `lesen` returns.
    template <typename F>
    decltype(auto) read(const QString& sql, const QVariantList& params, F&& lesen) {
        QSqlQuery& q = execCached(sql, params);
        struct Finish {
            QSqlQuery& q;
            ~Finish() { q.finish(); }
        } finish{q};
        return lesen(q);
    }
    // The first row of such a read with its values, or none.
    std::optional<QSqlRecord> firstRow(const QString& sql, const QVariantList& params) {
        return read(sql, params, [](QSqlQuery& q) { return q.next() ? std::optional<QSqlRecord>(q.record()) : std::nullopt; });
    }
    // A single-row `INSERT ... VALUES (...)` whose execution may wait, inside a transaction,
    // for further rows of the same text: they reach the engine as one multi-row INSERT before
    // any other statement of this connection that could see them runs (one naming their table,
    // or one that may read tables it does not name), at the latest with flushInserts(). Rows of
    // different texts wait side by side (the rows of one text keep their order). Its failure is
    // thrown by the statement that sends it. Outside a transaction it runs at once.
    void insertDeferred(const QString& sql, const QVariantList& params);
    // Sends the waiting rows; whoever deferred them calls this before reporting them written.
    // While an InsertBatch lives it leaves them waiting.
    void flushInserts();

    // For a routine that writes many rows in one transaction and gives the whole of it up on
    // any failure (an import): while it lives, the rows that commit calls defer keep waiting
    // past the end of each call, until another statement of the connection runs or the
    // transaction commits. A refused row then fails whichever of these sends it, and with it
    // the routine; a caller that handles one row's failure must not run inside a batch.
    // Given tables, only their rows keep waiting (a routine that reports each of its own rows'
    // failures lets the rows of a hook, e.g. the history, travel together): the others go at
    // the end of each call as without a batch.
    class InsertBatch {
    public:
        explicit InsertBatch(Database& db) : db_(db) { ++db_.insertBatches_; }
        InsertBatch(Database& db, QStringList tables) : db_(db), tables_(std::move(tables)) {
            if (tables_.isEmpty())
                ++db_.insertBatches_;
            db_.waitingTables_ += tables_;
        }
        ~InsertBatch() {
            if (tables_.isEmpty())
                --db_.insertBatches_;
            for (const QString& t : tables_)
                db_.waitingTables_.removeOne(t);
        }
        InsertBatch(const InsertBatch&) = delete;
        InsertBatch& operator=(const InsertBatch&) = delete;

    private:
        Database& db_;
        QStringList tables_;
    };

    // Grows with every statement run that may change data (anything but a SELECT, deferred
    // rows included) and with every rollback: a reader holding rows it read earlier compares it
    // to know that nothing of this connection was written since.
    quint64 writeCount() const { return writes_; }

    // First column of the first row, or an invalid QVariant when there is no row. With bound
    // values the prepared statement is kept as execCached keeps it.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Holds the row `id` of `table` (by its key field) until the open transaction ends, so that
    // another connection writing it, or holding it the same way, waits: PostgreSQL FOR UPDATE;
    // SQLite's write transaction already holds the whole file.
    void holdRow(const QString& table, const QString& keyField, qint64 id);
    // The same for the rows of `ids`, taken in key order (two holders of overlapping rows take
    // them in the same order and do not deadlock), a few hundred per statement.
    void holdRows(const QString& table, const QString& keyField, std::vector<qint64> ids);

    // Transactions nest: only the outermost begin/commit reach the engine; an inner
    // rollback marks the whole transaction for rollback.
    void begin(TxMode mode = TxMode::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }
    // Runs the action (latest first) when the open outermost transaction ends without
    // committing; dropped when it commits. Outside a transaction nothing is registered.
    void onRollback(std::function<void()> action);

    bool tableExists(const QString& table);
    // The default expressions of the table's columns as the engine's catalog shows them
    // (lower-case column name -> expression; columns without default are absent). Read once
    // per table and connection; DDL run through exec() forgets what was read.
    const QHash<QString, QString>& columnDefaults(const QString& table);

    // Where table layouts come from (not owned; may be null).
    void setCatalog(const Catalog* catalog) { catalog_ = catalog; }
    const Catalog* catalog() const { return catalog_; }

    // A new key for the table: unique across all connections and processes, never 0,
    // never issued twice (a rollback does not give it back). Drawn from a per-table counter
    // in its own short transaction on a separate connection, reserving small blocks; every
    // block starts above the table's largest key and its mark in kKeyMarkTable, so a lost,
    // stale or copied counter never hands out a key a row has or had. SQLite keeps the
    // counters in the companion file idCounterFile(); a damaged one is set aside
    // (idCounterFile() + ".defekt") and started anew from the tenant.
    qint64 nextId(const QString& table, const QString& keyField);
    static QString idCounterFile(const QString& databaseFile);
    // The one clock all workstations share: the server's on PostgreSQL, the local clock on
    // SQLite; whole seconds, local time.
    QDateTime serverTime();

    // After a network failure: closes the connection and opens it again with its settings, the
    // kept statements dropped; the cursors keep their rows and read anew. False while a
    // transaction is open (it cannot be carried over) or when the engine still cannot be reached.
    bool reconnect();

    // Literal for the deletion mark in program SQL: `"row_deleted" = <false>`.
    QString falseLiteral() const;
    QString trueLiteral() const;

    // Double-quoted identifier, safe for any name (umlauts, reserved words).
    static QString quote(const QString& identifier);

    // The index-th value of `sql` as it is bound: a null text as '' (columns are NOT NULL); a
    // text holding U+0000 or a date outside the years 1 to 9999 throws DbError, in German,
    // naming the column the statement binds it to; in a statement that only reads, U+0000 is
    // said to be a character of the search text that cannot be searched. For a caller binding
    // a query of its own.
    static QVariant bindable(const QVariant& v, const QString& sql, int index);

private:
    Database(const ConnectionInfo& info, QSqlDatabase db, QString name);
    bool streamsResults() const;
    void prepareConnection();  // the per-connection settings, on opening and reopening
    QSqlQuery run(const QString& sql, const QVariantList& params, bool forwardOnly);
    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql);
    [[noreturn]] void failWith(const QSqlError& err, const QString& sql);
    void runRollbackActions();
    QSqlQuery& execPrepared(const QString& sql, const QVariantList& params, Fetch fetch);

    struct IdBlock { qint64 next = 0; qint64 end = 0; qint64 size = 0; };
    static QSqlDatabase connect(const ConnectionInfo& info, const QString& name, bool readOnly);
    void applyJournalMode();
    void openIdCounter();
    static std::unique_ptr<Database> openCounterFile(const QString& file);
    bool knowsTable(const QString& table);
    qint64 keyFloor(const QString& table, const QString& keyField);
    qint64 drawIds(const QString& key, qint64 floor, qint64 count);

    ConnectionInfo info_;
    QSqlDatabase db_;
    const Catalog* catalog_ = nullptr;
    QHash<QString, QSqlQuery> cache_;
    QHash<QString, sqlite3_stmt*> sqliteStatements_;
    void finalizeSqliteStatements();
    // The kept SQLite statement of `sql`, reset, with `params` bound; null when the engine is
    // another, refuses the text or a value, or the driver must convert a value.
    sqlite3_stmt* sqliteBound(const QString& sql, const QVariantList& params);
    int writePrepared(const QString& sql, const QVariantList& params);
    QHash<QString, IdBlock> idBlocks_;
    QSet<QString> knownTables_;
    QHash<QString, QHash<QString, QString>> columnDefaults_;
    std::unique_ptr<Database> idConnection_;
    std::vector<std::function<void()>> rollbackActions_;
    QString connectionName_;
    int txDepth_ = 0;
    bool readOnly_ = false;
    quint64 writes_ = 0;
    void noteWrite(const QString& sql);
    bool rollbackOnly_ = false;
    struct PendingInsert {
        QString sql;
        QString table;  // as quoted in the text
        std::vector<QVariantList> rows;  // bound values, in order
        QString checked;        // the last text looked for `table` in (held: its data stays put)
        bool named = false;     // whether it names `table`
    };
    // The last text sendPendingBefore classified, held so its data cannot move: the same
    // statement runs once per row.
    QString classified_;
    bool classifiedOneTable_ = false;
    void sendInserts(const QString& sql, std::vector<QVariantList>& rows);
    void sendPending();  // every waiting row, batch or not
    void sendPendingBefore(const QString& sql);  // what `sql` could read of the waiting rows
    std::vector<PendingInsert> pending_;  // the deferred INSERTs, by first appearance
    int insertBatches_ = 0;
    QStringList waitingTables_;  // of the table-bound batches alive
};

// Commits on commit(), rolls back when left without it (exception or early return).
class Transaction {
public:
    explicit Transaction(Database& db, Database::TxMode mode = Database::TxMode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// Maps an engine error code (SQLite extended result code or PostgreSQL SQLSTATE) to a kind.
DbErrorKind classifyError(Engine engine, const QString& nativeCode, const QString& text);

}  // namespace mivo::db
