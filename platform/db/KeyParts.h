#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"

#include <QSqlError>
#include <QVariantList>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mivo::db {

// Calls `f(condition, values)` with `<field> IN (?, ...)` for each part of at most 512 keys.
// A part holds a power of two of marks, its last key repeated to fill it: a run over many keys
// prepares only a few statement texts, and the prepared statements serve the runs after it.
template <class F>
void inParts(const char* field, const std::vector<qint64>& ids, F&& f) {
    constexpr std::size_t part = 512;
    for (std::size_t i = 0; i < ids.size(); i += part) {
        const std::size_t count = std::min(part, ids.size() - i);
        std::size_t marks = 1;
        while (marks < count)
            marks *= 2;
        QVariantList values;
        values.reserve(qsizetype(marks));
        for (std::size_t k = 0; k < marks; ++k)
            values << ids[i + std::min(k, count - 1)];
        f(sqlText(u"{} IN (", field) + placeholders(qsizetype(marks)) + QLatin1Char(')'), values);
    }
}

// Hands every row of a SELECT to `perRow(db::ResultRows&)`, its leading columns readable as
// `fields` (none: value(i) as the driver hands them), reading to the end before anything else
// runs. The statement stays prepared for its text; on SQLite it is the engine's own statement,
// so a long list of marks is not parsed anew at every call.
template <class F>
void readRows(Database& db, const QString& sql, const QVariantList& values, F&& perRow, const std::vector<FieldMeta>& fields = {}) {
    auto all = [&](ResultRows& q) {
        // Finished also on a throw: an unfinished statement would keep its read open.
        struct End {
            ResultRows& q;
            ~End() { q.finish(); }
        } end{q};
        while (q.next())
            perRow(q);
        if (const QSqlError error = q.error(); error.isValid())
            throw DbError(DbErrorKind::Other, error.text());
    };
    if (sqlite3_stmt* statement = db.sqliteRead(sql, values)) {
        ResultRows q(statement, fields);
        all(q);
        return;
    }
    ResultRows q(db.execCached(sql, values, Database::Fetch::Drained), fields);
    all(q);
}

}  // namespace mivo::db
