#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::stock::inventory {

// The subordinate places of a place are the rows of its `lagerpl2` cursor in the form's
// session: added and removed in the buffer, stored by the form's OK, dropped by its Cancel.

// Links `gewaehlt` below `platz`; "Lagerort ist bereits zugeordnet" (nothing added) when a live
// link to it exists, stored or buffered. A place may be linked below itself.
QString unterplatzHinzufuegen(db::Cursor& links, qint64 platz, qint64 gewaehlt);
// Marks the link in row `zeile` of the cursor deleted.
void unterplatzEntfernen(db::Cursor& links, int zeile);

struct Unterplatz {
    int zeile = 0;  // row of the cursor
    QString name;
};
// The live links in the cursor's order, with the names of their places.
std::vector<Unterplatz> unterplaetze(db::Database& db, const db::Cursor& links);

inline const QString kBereitsZugeordnet = QStringLiteral("Lagerort ist bereits zugeordnet");

}  // namespace mivo::stock::inventory
