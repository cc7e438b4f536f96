#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

namespace mivo::db {

class Database;

// The INSERT of a new row names only the columns whose value differs from what the column's
// default would store: a wide table's new row costs what its filled fields cost, and the
// stored row is the same. A column counts as defaulted only when the engine's catalog shows
// the storage convention's empty default on it; any other column (a table laid out by hand,
// a nullable column) is always named. Statement texts are kept per table and column set, a
// bounded number per table (beyond that, every column is named).
class InsertStatements {
public:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    // `values` are conformed, indexed like table.fields; the row is written with
    // row_version 0 and the deletion mark off.
    Statement build(Database& db, const TableMeta& table, const std::vector<Value>& values);

    // Column sets one table keeps statements for.
    static constexpr int kMaxColumnSets = 32;

private:
    struct Table {
        std::vector<QVariant> emptyStored;  // per field: the bound value its default stores; invalid = always named
        QHash<QByteArray, QString> texts;   // column set ('1' = named) -> statement
        QString allColumns;
    };
    Table& table(Database& db, const TableMeta& t);
    static QString text(const Database& db, const TableMeta& t, const QByteArray& named);

    QHash<const TableMeta*, Table> tables_;
};

}  // namespace mivo::db
