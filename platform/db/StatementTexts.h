#pragma once

#include "platform/db/TableMeta.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace mivo::db {

class Database;

// The statement texts a session's commits run again and again, built once per table layout:
// the full-row reads and the updates by key and version per set of written columns. Texts are
// handed out by value: a hook writing another table may add texts meanwhile.
struct StatementTexts {
    struct Table {
        const FieldMeta* fields = nullptr;  // the layout the texts were built for
        std::size_t count = 0;
        QString columns;           // every field, then row_version and row_deleted
        QString byKey[2];          // one row by key; [1] locked on PostgreSQL
        QHash<QString, QString> pages;  // a set-oriented write's page reads by condition
        std::map<std::pair<bool, std::vector<int>>, QString> updates;  // (deletion mark, fields)
    };

    explicit StatementTexts(const Database& database);
    // The texts of the table, built anew once its fields were replaced or resized.
    Table& of(const TableMeta& table);
    // `SELECT <columns> FROM <table> WHERE <key> = ?`, locked on PostgreSQL when asked.
    QString selectByKey(const TableMeta& table, bool lock);
    // A page of a set-oriented write: live (or deleted) rows matching `where`, in key order,
    // after a given key when `after`, at most `rows`, locked on PostgreSQL.
    QString page(const TableMeta& table, const QString& where, bool deleted, bool after, int rows);
    // `UPDATE <table> SET <fields> = ?, [row_deleted = ?,] row_version = row_version + 1
    //  WHERE <key> = ? AND row_version = ?`
    QString update(const TableMeta& table, const std::vector<int>& fields, bool deletionMark);

    bool postgres;
    QString falseLiteral, trueLiteral;
    QHash<const TableMeta*, Table> tables;
};

}  // namespace mivo::db
