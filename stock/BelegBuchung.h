#pragma once

#include "stock/StockContext.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

// What the posting of a whole sales document did.
struct BelegBuchungErgebnis {
    int gebucht = 0;              // positions posted
    std::vector<qint64> artikel;  // `curst`: each posted article once, in posting order
    QStringList fehler;           // one line per position that could not be posted
    bool ok() const { return fehler.isEmpty(); }
};

// `lagbuchen_auftrag(document, direction)`: posts every live position of the sales document
// that names a stock-kept article, its quantity times `richtung` (-1 issue, +1 receipt), through
// `lagbuchen`, which first reverses the position's earlier postings, so a document posted again
// is not posted twice. All positions in one transaction (the caller's when one is open): when
// one position cannot be posted nothing of the document is, the lines are shown once under the
// title "Lagerbuchung", and the caller's transaction is marked to roll back.
BelegBuchungErgebnis lagbuchen_auftrag(StockContext& context, qint64 naufid, int richtung);
// The same in the caller's session, which carries the standard hooks for the context's user:
// a routine posting many documents keeps one session and, by a ServerTimeScope, one server time.
BelegBuchungErgebnis lagbuchen_auftrag(StockContext& context, db::DataSession& session, qint64 naufid, int richtung);

}  // namespace mivo::stock
