#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales {

// The number of a new position and, on supplement offers, the customer's number beside it.
struct NeueNummer {
    QString npos;
    QString cposlv;
};

// What the proposal depends on besides the call.
struct NummerLage {
    int belegArt = 0;
    qint64 kundenSchritt = 0;  // `adr_nschritte` of the document's customer
    qint64 nachtrag = 0;       // `afz_nna` of the document
};

// The number a new position of `aufruf.naufid` gets, from the positions already stored: a
// complaint number from the source, a sub-position number under the parent, else the next
// top-level number; an explicit number replaces each of them.
NeueNummer neuePositionsnummer(db::Database& database, const PositionAufruf& aufruf, const NummerLage& lage);

// The header values a new position takes from its document (`beleg` current row); they
// replace what a copy brought along.
void kopfwerteUebernehmen(db::Cursor& position, const db::Cursor& beleg);

}  // namespace mivo::sales
