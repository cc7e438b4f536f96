#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::purchase::positions {

// A bill-of-material line of the sales position's calculation article, as the tick list shows it.
struct Stuecklistenzeile {
    qint64 nid = 0;
    QString cpos;
    QString text;  // the line's article text, else the component's short name
    db::Decimal menge;
    db::Decimal preis;
};

// The pickers of the bill-of-material button; the form fills them, a test scripts them.
struct Stuecklistenwahl {
    // The navigator on the order bill of material of the sales document: the picked line, 0 when none.
    std::function<qint64(qint64 naufid)> auftragsstueckliste;
    // The tick list over the lines: the first ticked line, nullopt when cancelled.
    std::function<std::optional<qint64>(const std::vector<Stuecklistenzeile>&)> zeilen;
};

// What the editor shows of the position's line `bdt_nstuid`: its position and, when the line
// belongs to an order bill of material with a drawing, the drawing number.
struct Stuecklistenanzeige {
    QString cpos;
    QString zeichnung;
};
Stuecklistenanzeige stuecklistenanzeige(db::Database& db, qint64 nstuid);

// The lines of the calculation article in line order.
std::vector<Stuecklistenzeile> stuecklistenzeilen(db::Database& db, qint64 kalkulationsartikel);

// The bill-of-material button on the position row `pos` (`bestelldetails`): the line the user
// picks becomes `bdt_nstuid`. False when nothing was set (told where the position lacks what is
// needed, silent when the user cancelled); the caller saves.
bool stuecklistenzeileWaehlen(db::Database& db, db::Cursor& pos, const Stuecklistenwahl& wahl);

}  // namespace mivo::purchase::positions
