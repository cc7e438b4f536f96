#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "sales/postcosting/Nachkalkergebnis.h"

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

// The grid of the post-costing page: the time lines one by one or summed per work step, worker
// or cost centre.
namespace mivo::sales::postcosting {

enum class Ansicht : int {
    Detail = 1,          // "Detailansicht", 18 columns
    Arbeitsschritt = 2,  // "Summierung pro Arbeitsschritt"
    Werker = 3,          // "Summierung pro Werker"
    Kostenstelle = 4,    // "Summierung pro Kostenstelle"
};

// Rows of a list with its columns; the field names are lower case, the captions as the grid
// heads them. A null value is an empty cell.
struct Tabelle {
    std::vector<db::FieldMeta> spalten;
    std::vector<std::vector<db::Value>> zeilen;
    int spalte(const QString& name) const;  // -1 when absent
};

// The view's rows from the time lines and the targets; in minutes mode the times × 60.
Tabelle ansichtBauen(Ansicht ansicht, const std::vector<Zeitzeile>& zeilen, const std::vector<Sollzeile>& soll, bool minuten);

// Replaces the session's cursor `alias` by the table's rows, standing on the first.
db::Cursor& tabelleAblegen(db::DataSession& session, const QString& alias, const Tabelle& tabelle);

}  // namespace mivo::sales::postcosting
