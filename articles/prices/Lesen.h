#pragma once

#include "articles/prices/Artikelliste.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
class Row;
}  // namespace mivo::db

namespace mivo::articles::prices {

// A number column as the engine returns it (text, integer or floating point), exactly.
db::Decimal dezimal(const QVariant& v);

// Whether a live row with the key exists.
bool zeileVorhanden(db::Database& db, const char* table, const char* keyField, qint64 id);

// Runs `sql` once for each article of the list, its id bound, and hands each result row over
// with the article's id, in list order.
void jeArtikelLesen(db::Database& db, const QString& sql, const Artikelliste& liste,
                    const std::function<void(const db::Row& zeile, qint64 artikel)>& lesen);

// The table's rows whose `field` is one of `ids`, opened under the table's name; a long list
// also brings the rows between its ids, which the caller leaves alone.
db::Cursor& oeffnen(db::DataSession& session, const char* table, const char* field, const std::vector<qint64>& ids);

}  // namespace mivo::articles::prices
