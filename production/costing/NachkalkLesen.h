#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
class ResultRows;
struct FieldMeta;
}  // namespace mivo::db

// Reading the post-costing's rows: values as their fields store them, and the bounds and lists
// bound into its queries.
namespace mivo::production::costing {

// One selected column read as its field stores it (dates as dates, the empty date invalid).
class Spalte {
public:
    Spalte(db::DataSession& session, const char* table, const char* field);
    db::Value operator()(const QVariant& stored) const;
    QDate datum(const QVariant& stored) const { return (*this)(stored).toDate(); }
    QDateTime zeit(const QVariant& stored) const { return (*this)(stored).toDateTime(); }

private:
    const db::FieldMeta* feld_;
};

// Every row of a SELECT whose columns are the named fields of `table`, in that order, as the
// fields store them (read forward to the end before anything else runs).
void zeilenLesen(db::DataSession& session, const QString& sql, const QVariantList& werte, const char* table,
                 std::initializer_list<const char*> felder, const std::function<void(const std::vector<db::Value>&)>& jeZeile);

// Every row of a SELECT, its columns taken by the caller (value(i) as the driver hands them;
// read forward to the end before anything else runs). On SQLite the statement is kept for the
// text: the driver would parse a long list of marks anew at every call, slowly.
void zeilenDurchgehen(db::Database& db, const QString& sql, const QVariantList& werte,
                      const std::function<void(const db::ResultRows&)>& jeZeile);

// A date or midnight of a date bound against a field in the engine's storage form.
QVariant grenze(db::DataSession& session, const char* table, const char* field, const QDate& tag);

// "(?, ?, ?)" for the ids, or "(NULL)" for none, with the ids appended to `werte`.
QString inListe(const std::vector<qint64>& ids, QVariantList& werte);

}  // namespace mivo::production::costing
