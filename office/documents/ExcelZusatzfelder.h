#pragma once

#include "office/documents/ExcelTabelle.h"

namespace mivo::db {
class Database;
}

namespace mivo::office::documents {

// The address rows (address id in `interne_id`) joined with their flex rows: one text column
// per flex field definition in its order, headed by the field's name; an address with n flex
// rows gives n rows, one without flex rows one row with empty flex columns. A value that holds
// an address id (table 1) shows that address's short name, an article id (62, 66) the
// article's short text. Without flex field definitions the rows come back as they are.
ExcelTabelle mitZusatzfeldern(db::Database& db, const ExcelTabelle& adressen);

// The names of the flex field definitions in their order.
QStringList zusatzfeldNamen(db::Database& db);

}  // namespace mivo::office::documents
