#pragma once

#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QHash>
#include <QVariantMap>
#include <vector>

namespace mivo::db {

struct StatementTexts;

// Writes rows inside one transaction of a session: builds the row changes, runs the hooks,
// checks row_version and merges fields that only the other side changed. Used by the
// session's commits and set-oriented writes; hooks reach it through CommitContext.
class CommitRunner : public CommitContext {
public:
    // `outer`: the runner whose commit this one writes a hook's row for (shares its time).
    CommitRunner(DataSession& session, const CommitOptions& options, int depth = 0, CommitRunner* outer = nullptr);

    Database& database() override;
    DataSession& session() override { return session_; }
    const Catalog* catalog() override { return session_.catalog(); }
    QDateTime serverTime() override;
    const CommitOptions& options() const override { return options_; }
    qint64 insertRow(const QString& table, const QVariantMap& values) override;
    qint64 insertRow(const TableMeta& table, std::span<const FieldValue> values) override;
    bool updateRow(const QString& table, qint64 id, const QVariantMap& values) override;

    // Commits the given rows of table cursors; the caller owns no transaction.
    CommitResult commitRows(const std::vector<std::pair<Cursor*, std::vector<int>>>& work);
    // Set-oriented: rows matching `where` (live ones, or deleted ones for a restore), read
    // page by page in key order. `values` are set; `amounts` are added to numeric fields.
    int writeWhere(const QString& table, RowChangeKind kind, const QString& where, const QVariantList& params,
                   const QVariantMap* values = nullptr, const QVariantMap* amounts = nullptr);
    // Set-oriented: one new row with `values` (its key drawn when not given); returns its key.
    qint64 appendRow(const QString& table, const QVariantMap& values);

private:
    struct Increment {
        int field;
        Value amount;
    };
    struct Outcome {
        bool written = false;
        qint64 newVersion = 0;
    };
    // Runs the hooks and writes one change; afterwards change.newValues is the row as stored
    // (merged with what others committed meanwhile). Conflicts go to conflicts_.
    // `wasDeleted`: the deletion mark as the writer read the row. `reading`: receives the row as
    // read once a merge replaces change.oldValues (left empty otherwise).
    Outcome write(RowChange& change, qint64 expectedVersion, bool wasDeleted,
                  const std::vector<Increment>& increments = {}, std::vector<Value>* reading = nullptr);
    // `lock`: keep the row locked until the transaction ends (PostgreSQL; SQLite's write
    // transaction excludes other writers anyway).
    bool readRow(const TableMeta& t, qint64 id, std::vector<Value>& values, qint64& version, bool& deleted,
                 bool lock);
    // `touched`: receives the fields the hooks changed. `own`: the only fields (ascending) in
    // which the change's new values differ from its old ones, so no copy of the row is needed.
    void runBefore(RowChange& change, std::vector<int>* touched = nullptr, const std::vector<int>* own = nullptr);
    void runAfter(const RowChange& change);
    std::vector<Value> valuesFromMap(const TableMeta& t, const QVariantMap& map, std::vector<Value> base,
                                     std::vector<FieldState>* states);
    StatementTexts& texts();  // the session's, made on first use
    // The map's values by field place, in the map's order.
    static std::vector<FieldValue> placed(const TableMeta& t, const QVariantMap& map);
    // A new row written without a buffer, at the given depth; `values` are not yet conformed.
    RowChange newRow(const TableMeta& t, std::span<const FieldValue> values, int depth);

    DataSession& session_;
    CommitOptions options_;
    int depth_;
    CommitRunner* outer_;
    QDateTime serverTime_;
    std::vector<Conflict> conflicts_;
};

}  // namespace mivo::db
