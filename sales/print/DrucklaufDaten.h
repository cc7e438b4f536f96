#pragma once

#include "platform/expr/Expression.h"
#include "platform/report/Rows.h"

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
class Cursor;
}

namespace mivo::sales::print {

// Rows of a table as the caller's session shows them: the stored rows meeting the condition
// (rendered to bound SQL), with the rows that the session's open table cursors hold changed,
// appended or deleted taking their place (tested in memory by the same compiled condition).
// `werte` gives the condition's other names (m.nid). Throws ExprError / DbError.
report::Rows sitzungsZeilen(db::DataSession& session, const QString& table, const expr::Expression& bedingung,
                            const expr::Scope* werte);

// The rows of `rows` meeting the condition, tested in memory (`werte` gives its other names),
// in their order.
report::Rows treffer(const report::Rows& rows, const expr::Expression& bedingung, const expr::Scope* werte);

// True when an open table cursor of the session holds unsaved rows of `table`.
bool hatGepufferte(db::DataSession& session, const QString& table);

// One row by key, as the session shows it (an open table cursor's buffer wins); nullopt when
// it does not exist.
std::optional<report::Rows> sitzungsZeile(db::DataSession& session, const QString& table, qint64 id);

// The value of a field of row `r`; null when the column is absent.
expr::Value feld(const report::Rows& rows, int r, const QString& name);

// The table whose rows a record condition names (by its fields' prefixes); empty when none.
QString bedingungsTabelle(const expr::Expression& bedingung, const db::DataSession& session);

// Every visible row of a cursor as report rows (all its columns, under `alias`).
report::Rows cursorZeilen(const db::Cursor& cursor, const QString& alias);

}  // namespace mivo::sales::print
