#pragma once

#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/InsertStatements.h"
#include "platform/db/TableMeta.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>

namespace mivo::db {

class Database;
struct StatementTexts;

// A form's private set of cursors by alias (case-insensitive) on one Database. Dialogs may
// share their caller's session by reference. All writes of the session go through
// commitAll()/commit() or the set-oriented routines, so the pipeline sees every row.
class DataSession {
public:
    // The catalog defaults to the database's.
    explicit DataSession(Database& database, const Catalog* catalog = nullptr);
    ~DataSession();
    // What every session made from now on gets before it is used (the program's standard
    // commit steps), so that no write path of the program can go without them. Empty: nothing.
    static void setSessionSetup(std::function<void(DataSession&)> setup);
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    Database& database() const { return *db_; }
    const Catalog* catalog() const;
    const TableMeta& tableMeta(const QString& table) const;  // throws when unknown
    CommitPipeline& pipeline() { return pipeline_; }
    // The user the session writes for: the hooks' stamps take it when a commit names none.
    void setUserId(int userId) { userId_ = userId; }
    int userId() const { return userId_; }

    // A table cursor. An alias already open is returned as it is (its rows untouched).
    Cursor& openTable(const QString& table, const QString& alias = {}, const OpenSpec& spec = {});
    // A cursor filled by a SELECT. Its rows may be edited locally; they are never written
    // back. An open cursor of the alias is refilled in place (references stay valid); a
    // table cursor with pending changes is refused (DbError) rather than dropped.
    Cursor& select(const QString& alias, const QString& sql, const QVariantList& params = {});
    // A local cursor with the given fields (replacing an open one in place, as select()).
    Cursor& createCursor(const QString& alias, std::vector<FieldMeta> fields);

    Cursor* cursor(const QString& alias) const;
    bool isOpen(const QString& alias) const { return cursor(alias) != nullptr; }
    QStringList aliases() const;
    void close(const QString& alias);  // pending changes are dropped

    bool hasPendingChanges() const;
    void revertAll();

    // Writes every pending row of every table cursor in one transaction, or nothing. On a
    // conflict or an error nothing is written and the buffers keep every change. Inside a
    // transaction the caller opened, the rows become pending again if that one rolls back.
    CommitResult commitAll(const CommitOptions& options = {});
    // Writes the pending rows of one cursor (all rows or the current one) in one transaction.
    CommitResult commit(Cursor& cursor, CommitScope scope = CommitScope::AllRows,
                        const CommitOptions& options = {});

    // Set-oriented writes: the matching live rows are read in pages by key, locked for the
    // transaction, and each goes through the pipeline. `where` is program SQL with '?'
    // placeholders. Return the rows written. Open cursors of the session are not refreshed.
    int updateWhere(const QString& table, const QVariantMap& values, const QString& where,
                    const QVariantList& params = {});
    // Adds to numeric fields (quantities, sums) of the matching live rows: each field's
    // amount is added to the row as it is stored when the write happens, so increments of
    // concurrent writers never overwrite one another. Stamps and history as for any update.
    // `values` are set in the same write, so that one row written by key passes the pipeline once.
    int incrementWhere(const QString& table, const QVariantMap& amounts, const QString& where,
                       const QVariantList& params = {}, const QVariantMap& values = {});
    // One new row through the pipeline without a cursor (its key drawn when `values` has none);
    // returns its key. Throws DbError when the write fails.
    qint64 insertRow(const QString& table, const QVariantMap& values, const CommitOptions& options = {});
    int deleteWhere(const QString& table, const QString& where, const QVariantList& params = {});
    int restoreWhere(const QString& table, const QString& where, const QVariantList& params = {});

    // Rows marked deleted are shown while a scope lives (cursors opened or requeried then
    // include them; navigation does not pass over them).
    class ShowDeletedScope {
    public:
        explicit ShowDeletedScope(DataSession& s) : s_(&s) { ++s_->showDeleted_; }
        ~ShowDeletedScope() { if (s_) --s_->showDeleted_; }
        ShowDeletedScope(ShowDeletedScope&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
        ShowDeletedScope(const ShowDeletedScope&) = delete;
        ShowDeletedScope& operator=(const ShowDeletedScope&) = delete;
        ShowDeletedScope& operator=(ShowDeletedScope&&) = delete;

    private:
        DataSession* s_;
    };
    [[nodiscard]] ShowDeletedScope showDeleted() { return ShowDeletedScope(*this); }
    bool deletedVisible() const { return showDeleted_ > 0; }

    // The server's time, as the session's commits stamp it. While a ServerTimeScope lives it is
    // read once and kept: a routine writing many rows in one transaction stamps them all alike
    // and asks the server once.
    QDateTime serverTime() const;
    class ServerTimeScope {
    public:
        explicit ServerTimeScope(DataSession& s);
        ~ServerTimeScope();
        ServerTimeScope(const ServerTimeScope&) = delete;
        ServerTimeScope& operator=(const ServerTimeScope&) = delete;
        QDateTime time() const { return s_.fixedTime_; }

    private:
        DataSession& s_;
    };

private:
    friend class CommitRunner;
    Cursor& insertCursor(std::unique_ptr<Cursor> cursor);
    void refuseReplacingPending(const QString& alias) const;

    Database* db_;
    const Catalog* catalog_;
    CommitPipeline pipeline_;
    InsertStatements inserts_;  // the commits' INSERT texts, kept for the session's life
    std::unique_ptr<StatementTexts> texts_;  // the commits' SELECT and UPDATE texts, per table
    // A new row's values before any is given, per layout (taken again once its fields were replaced).
    struct NewRowValues {
        const FieldMeta* fields = nullptr;
        std::size_t count = 0;
        std::vector<Value> values;
    };
    QHash<const TableMeta*, NewRowValues> newRowValues_;
    std::map<QString, std::unique_ptr<Cursor>> cursors_;  // key: lower-case alias
    std::vector<QString> order_;                          // aliases in opening order
    int showDeleted_ = 0;
    int fixedTimeScopes_ = 0;
    QDateTime fixedTime_;
    int userId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // outlived by rollback actions
};

}  // namespace mivo::db
