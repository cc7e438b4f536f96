#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::purchase::positions {

// One row of the list `curpos` of `teilliefer`.
struct TeillieferungZeile {
    QString lieferschein;
    db::Decimal liefermenge, reklamiert;
    QDate lieferdatum;
    QString rechnung, charge, geprueft, lagerort, angenommen;
    qint64 teiid = 0, perid = 0, lplid = 0;
};

// The session's cursor `teillieferungen` with the position's deliveries, opened when missing;
// a cursor already open keeps its unsaved rows.
db::Cursor& teillieferungenCursor(db::DataSession& session, qint64 bdtid);

// The position's deliveries as the list shows them, the unsaved ones included: highest claimed
// quantity first, then in key order.
std::vector<TeillieferungZeile> teillieferungenListe(db::DataSession& session, qint64 bdtid);

// Opening of `teilliefer` in the caller's session: the position must stand in its cursor
// `bestelldetails` ("interner Fehler" else, false). A position without deliveries that has a
// delivery note, a delivered quantity and is still open for delivery gets its single delivery
// as the first row (received by `userId`), left for the session's next save.
bool teillieferungenOeffnen(db::DataSession& session, qint64 bdtid, int userId);

// The summary of the deliveries in the session's position row (not saved): one delivery gives
// its own values, several the sums with "diverse", the last listed place and `userId`;
// none leaves the position as it is. The invoice is checked when the checked deliveries
// reach the ordered quantity.
void teillieferungenZusammenfassen(db::DataSession& session, qint64 bdtid, int userId);

// Before and after the delivery editor, which saves in a session of its own: the session's
// deliveries are saved, then read again with what the editor stored. False when saving failed.
bool teillieferungenNeuLesen(db::DataSession& session, qint64 bdtid);

// "Löschen" of one delivery: deleted and the deliveries saved.
bool teillieferungLoeschen(db::DataSession& session, qint64 bdtid, qint64 teiid);

// `teilliefer2` with id 0: a new delivery of the position received by `userId`.
qint64 teillieferungNeu(db::DataSession& session, qint64 bdtid, int userId);

// The claimed quantity spread over the deliveries in order: each takes the smaller of its
// delivered quantity and what is left; the surplus stays on the position alone.
std::vector<db::Decimal> reklamationAufteilen(const std::vector<db::Decimal>& geliefert, const db::Decimal& reklamiert);

// Leaving "nicht verwendbar": the session's position's claimed quantity goes onto its
// deliveries, a position without any first getting one from its own delivery fields; saved.
bool reklamationVerteilen(db::DataSession& session, int userId);

}  // namespace mivo::purchase::positions
