#pragma once

#include "platform/db/Cursor.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::frame {

// Appends one row to the alias (opening the table of that name empty when the alias is not
// open), fills the id field with a new key, applies the fields' defaults and leaves the new
// row current. The key is drawn for `realTable` when given (a second alias or a copy of that
// table), else for the alias's table. With `keyOnly` nothing is appended and a free key is
// returned. Keys are never reused: `lrecycle` and `lnocheckexist` change nothing.
qint64 neuer_datensatz(db::DataSession& session, const QString& alias, const QString& idField,
                       bool lrecycle = false, const QString& realTable = {}, bool lnocheckexist = false,
                       bool keyOnly = false);

// The one clock all workstations share (the PostgreSQL server's, or the local clock).
QDateTime calculateservertime(db::Database& db);

// Opens the table under the alias (default: its name) unless the alias is open already. With
// a key field: only the rows whose key field equals the value; an empty value gives no rows
// until sql_requery. Without: the whole table.
db::Cursor& use_table(db::DataSession& session, const QString& table, const QString& alias = {},
                      const QString& keyField = {}, const QVariant& keyValue = {});
// As use_table with two filter fields; without a second value only the first filters.
db::Cursor& use_view(db::DataSession& session, const QString& table, const QString& alias,
                     const QString& field1, const QVariant& value1, const QString& field2,
                     const QVariant& value2 = {});
// Fetches a cursor of use_table/use_view again for new filter values. False (nothing
// fetched) when the alias is not open or has pending changes.
bool sql_requery(db::DataSession& session, const QString& alias, const QVariant& value,
                 const QVariant& value2 = {});

// Runs a query (SELECT, WITH or VALUES, '?' placeholders bound from params). Its rows go to the
// cursor named by `cursorName` or by a trailing "INTO CURSOR <name>" of the statement; returns
// the number of rows selected. Statements that write are refused: writes go through the data
// session so that stamps, history and conflict checks always apply. Besides the check of the
// text (one statement, no writing keyword), the engine runs it read-only (ReadOnlyScope), so
// that a writing function or SELECT ... INTO is refused by the engine itself.
int execute(db::DataSession& session, const QString& statement, const QString& cursorName = {},
            const QVariantList& params = {});

// As execute, in the engine's own dialect, with named parameters: "?name" in the statement is
// bound from variables["name"] (case-insensitive), never pasted into the text. An unknown name
// is an error naming it.
int mivosqlexec(db::DataSession& session, const QString& statement, const QString& cursorName = {},
                const QVariantMap& variables = {});

// While it lives, the connection refuses every write: PostgreSQL runs in a read-only
// transaction (a read-only savepoint inside one the caller opened, which stays writable
// afterwards); SQLite switches on query_only. Restored when the scope ends.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(db::Database& db);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

private:
    db::Database& db_;
    bool savepoint_ = false;
    QVariant queryOnlyBefore_;
};

// The statement with "?name" turned into "?" and the values in order (texts in quotes and
// quoted identifiers are left alone). Throws DbError for a name not in variables.
QString bindNamedParameters(const QString& statement, const QVariantMap& variables, QVariantList& params);

}  // namespace mivo::frame
