#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <vector>

namespace mivo::db {

// Reads the leading columns of a result's rows into values of the given fields. Wide rows
// repeat most of their stored values from row to row (zeros, empty texts, unset dates): a
// column whose stored value is the one of the row read before takes that row's value again
// instead of converting it anew.
class ColumnReader {
public:
    // `keepNulls`: a NULL becomes the field's null value (query cursors), else its empty value.
    explicit ColumnReader(const std::vector<FieldMeta>& fields, bool keepNulls = false);
    // The current row's columns 0 .. fields.size() - 1, appended to `out`.
    void read(const QSqlQuery& query, std::vector<Value>& out);

private:
    const std::vector<FieldMeta>& fields_;
    bool keepNulls_;
    std::vector<QVariant> stored_;  // the row before, as the engine handed it
    std::vector<Value> values_;     // and as converted
};

// A stored value as the reader takes it into the field (a NULL with `keepNulls` as the field's
// null value).
Value columnValue(const FieldMeta& f, const QVariant& stored, bool keepNulls);

// The select-list term a ColumnReader expects for a field: dates as text on PostgreSQL (the
// driver's own conversion shifts year-1 values by zone rules).
QString readColumn(Engine engine, const FieldMeta& f);

// True when two stored values are the same value of the same type (a double by its bits, so
// that -0.0 and 0.0 stay apart).
bool sameStored(const QVariant& a, const QVariant& b);

}  // namespace mivo::db
