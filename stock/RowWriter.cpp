/*
 * Turns lists of field names and typed values into the maps a DataSession writes, and passes
 * inserts, updates and increments on to it. Updates and increments address a row by its key and
 * derive their answer from the number of rows hit.
 */
#include "stock/RowWriter.h"

#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"

#include <QVariantMap>

namespace mivo::stock {

namespace {
// Numerics travel as decimal text, so no digit is lost in a double. A field listed twice keeps its
// last value.
QVariantMap asMap(const FieldValues& values) {
    QVariantMap map;
    for (const auto& [field, value] : values)
        map.insert(QString::fromUtf8(field), value.type() == db::FieldType::Numeric
                                                   ? QVariant(value.toDecimal().toString())
                                                   : value.toVariant());
    return map;
}
}  // namespace

qint64 insertRow(db::DataSession& session, const char* table, const FieldValues& values,
                 const db::CommitOptions& options) {
    return session.insertRow(QString::fromUtf8(table), asMap(values), options);
}

bool updateRow(db::DataSession& session, const char* table, const char* keyField, qint64 id,
               const FieldValues& values) {
    // An empty list writes nothing and answers true without looking for the row.
    if (values.empty())
        return true;
    return session.updateWhere(QString::fromUtf8(table), asMap(values), db::sqlText(u"{} = ?", keyField), {id}) > 0;
}

bool addToRow(db::DataSession& session, const char* table, const char* keyField, qint64 id,
              const FieldValues& amounts, const FieldValues& values) {
    return session.incrementWhere(QString::fromUtf8(table), asMap(amounts), db::sqlText(u"{} = ?", keyField), {id},
                                  asMap(values)) > 0;
}

}  // namespace mivo::stock
