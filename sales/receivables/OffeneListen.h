#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::offene {

// What the open-orders and delivery-notes lists share.

// The rows of the select as the cursor `alias` of the session, with computed quantity columns
// added after the selected ones (typed as `adt_nmenge`, computed exactly from each read row).
using Mengenspalte = std::pair<QString, std::function<db::Decimal(const db::Cursor& gelesen, int zeile)>>;
db::Cursor& cursorMitMengen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                            const std::vector<Mengenspalte>& spalten);

// The rows of a cursor as the report's data under the cursor's alias.
report::Rows berichtsZeilen(const db::Cursor& cursor);

// The German message for a period that cannot run ("bis" before "von", a missing end) or a
// chosen customer no longer there; none when both are fine.
std::optional<QString> zeitraumKundeFehler(db::Database& database, bool datumFiltern, const QDate& von, const QDate& bis, qint64 kunde);

// " AND EXISTS (...)": the entry `eintragSpalte` (a quoted column of the query) is filed under
// type `typ` in a live folder of the plant; appends its bound values.
QString werkBedingung(db::Database& database, const QString& eintragSpalte, int typ, qint64 werk, QVariantList& params);

}  // namespace mivo::sales::offene
