#pragma once

#include "platform/db/ColumnReader.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace mivo::db {

// The rows of an executed query, one after the other, with the leading columns as values of
// the given fields. SQLite's driver converts every column of every row into a new QVariant (a
// text into a new string): past the first row, the rows are read from the driver's statement
// itself, and a column whose stored bytes are those of the row before takes that row's value
// again. A column that differs is handed over as the driver would hand it, so the values are
// the same on either path. Other engines read through the query.
class ResultRows {
public:
    // `query`: executed, not yet advanced, and not used otherwise until finish().
    // `keepNulls` as for ColumnReader.
    ResultRows(QSqlQuery& query, const std::vector<FieldMeta>& fields, bool keepNulls = false);
    // SQLite: every row straight from `statement` (bound, not yet stepped; reset by finish()),
    // with the values the driver would hand.
    ResultRows(sqlite3_stmt* statement, const std::vector<FieldMeta>& fields, bool keepNulls = false);

    // The next row; false at the end or on a failure (error() tells).
    bool next();
    // The current row's field values, appended to `out`.
    void read(std::vector<Value>& out);
    // Any column of the current row as the driver hands it.
    QVariant value(int column) const;
    // A text column of a row read from the statement, as its stored UTF-8 bytes (valid until the
    // next row); false for the driver's rows and for other storage classes: value() then.
    bool utf8Text(int column, const char*& text, int& bytes) const;
    // The failure that ended next(), invalid when the rows ran out.
    QSqlError error() const;
    // Ends the read, so that the statement holds no read snapshot.
    void finish();

private:
    // A column of the current row as the driver makes it.
    QVariant stored(int column, int type) const;

    struct Seen {
        int type = -1;  // the column's storage class in the row before; -1 = none yet
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;  // texts and blobs
        Value value;
    };

    QSqlQuery* query_ = nullptr;  // null: the rows come from stmt_ alone
    const std::vector<FieldMeta>& fields_;
    bool keepNulls_;
    ColumnReader first_;
    sqlite3_stmt* stmt_ = nullptr;  // set once the rows come from the statement
    bool started_ = false;
    bool direct_ = false;  // the current row is the statement's
    QSqlError error_;
    std::vector<Seen> seen_;
};

}  // namespace mivo::db
