#pragma once

#include "purchase/orderbom/Disposition.h"
#include "purchase/orderbom/Raster.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::bomlists {

// One chosen order bill of material (`curdata`): its header, order and customer.
struct Exportkopf {
    qint64 id = 0;
    qint64 naufid = 0, nadtid = 0;
    QString auftrag, kunde, zeichnung;
    qint64 baugruppen = 0;  // st2_nmenge
};

// One line of `curstueckliste` with the header it belongs to.
struct Exportzeile {
    orderbom::Rasterzeile zeile;
    std::size_t kopf = 0;  // index into Exportdaten::koepfe
};

struct Exportdaten {
    std::vector<Exportkopf> koepfe;
    std::vector<Exportzeile> zeilen;
};

// Position texts in their structure order: numeric parts compared as numbers (1, 1.1, 2, 10),
// anything else as text.
bool positionVor(const QString& a, const QString& b);

// `stueckliste2(..., lret)`: the stored lines of the headers in the given order, with their
// dispatch codes and purchase dates, ordered by position text. Unknown headers are skipped.
Exportdaten exportdaten(db::Database& db, const std::vector<qint64>& kopfIds, const std::vector<orderbom::Dispocode>& codes);

}  // namespace mivo::purchase::bomlists
