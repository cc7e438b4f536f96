#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::offene {

// The rows of the select as the cursor `alias` of the session, with computed quantity columns
// added after the selected ones (typed as `adt_nmenge`, computed exactly from each read row).
using Mengenspalte = std::pair<QString, std::function<db::Decimal(const db::Cursor& gelesen, int zeile)>>;
db::Cursor& cursorMitMengen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                            const std::vector<Mengenspalte>& spalten);

}  // namespace mivo::sales::offene
