#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
}
namespace mivo::report {
class Rows;
}

namespace mivo::office::documents {

// The rows a spreadsheet export writes, read once from the caller's cursor or list: the
// columns with their types and, per row, one value per column.
struct ExcelSpalte {
    QString name;
    db::FieldType typ = db::FieldType::Character;
    QString kopf;  // header given by the source (flex columns); empty: derived from the name
};

struct ExcelTabelle {
    std::vector<ExcelSpalte> spalten;
    std::vector<std::vector<db::Value>> zeilen;

    int spalte(const QString& name) const;  // -1 when absent
};

// The cursor's visible rows in their order.
ExcelTabelle tabelleAus(const db::Cursor& cursor);
// A list's rows; a column's type is taken from its first non-null value.
ExcelTabelle tabelleAus(const report::Rows& rows);

}  // namespace mivo::office::documents
