#pragma once

#include <QSqlQuery>
#include <QVariant>
#include <utility>
#include <vector>

namespace mivo::db {

// The current row of a query read by column name instead of position, the name being one of
// the generated constants (schema/Fields.h): a column added to a SELECT then shifts nothing.
//   QSqlQuery q = database.exec(sqlText(u"SELECT {}, {} FROM {} WHERE …", B::bdt_nid, B::bdt_nmenge, …));
//   db::Row row(q);
//   while (q.next()) take(row.id(B::bdt_nid), row.value(B::bdt_nmenge));
// A column's place is looked up once per name (the result's names are those the SELECT gives:
// the field's own name, or its alias) and kept for every later row.
class Row {
public:
    explicit Row(const QSqlQuery& query) : query_(query) {}

    // The column's value in the current row. A name the result does not hold is a fault of the
    // program's SQL: std::logic_error naming it.
    QVariant value(const char* name) const { return query_.value(column(name)); }
    qint64 id(const char* name) const { return value(name).toLongLong(); }
    QString text(const char* name) const { return value(name).toString(); }
    // The column's position (for a ResultRows or a driver read).
    int column(const char* name) const;

private:
    const QSqlQuery& query_;
    mutable std::vector<std::pair<const char*, int>> columns_;  // by the constant's address
};

}  // namespace mivo::db
