#pragma once

#include "navigator/lists/ListQuery.h"

#include <QDate>
#include <QVariantList>
#include <utility>
#include <vector>

namespace mivo::navigator::lists {

// Pieces the planning, stock-movement and person cases share.

// A join of `table` (alias defaults to the table) on `fromAlias`.`field` = alias.`partner`.
void joinOn(ListQuery& q, bool inner, const char* table, const QString& alias, const QString& fromAlias, const char* field,
            const char* partner);
// A field of the listed table as a column.
void ownField(ListQuery& q, const char* field, const char* name = "");

// Rows worked out by the program as a prepared lookup: one SELECT of bound values per row,
// typed per engine; no row gives an empty lookup with the same columns.
struct LookupColumn {
    QString name;
    ColumnKind kind;
};
Sql computedRows(const ListQuery& q, const std::vector<LookupColumn>& columns, const std::vector<QVariantList>& rows);

// The text of a whole-number code (CASE ... WHEN code THEN text ... ELSE '' END).
Sql codeText(const ListQuery& q, const QString& ref, const std::vector<std::pair<int, QString>>& texts);

// `ref` (a date field) lies in [from, to).
Sql dateRange(const QString& ref, const QDate& from, const QDate& to);

// The stored text form of a moment, as date-time fields compare with it on both engines.
QString stamp(const QDateTime& moment);
// A date or date-time value read back from either engine.
QDateTime readMoment(const QVariant& v);

}  // namespace mivo::navigator::lists
