#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::positions {

// The caller-visible `nbdtid`: the id of the position the editor last stood on, set as soon as
// the position row stands and again by OK; the document form reselects the position by it.
qint64& nbdtid();

// The kind word of a purchase document in the editor's caption.
QString belegArtWort(int nstatus);
// Caption: document number, the supplier's match code and the kind word, blank-separated.
QString positionTitel(const QString& nextid, const QString& match, int nstatus);

struct PositionGeoeffnet {
    bool ok = false;
    qint64 bdtid = 0;  // `nbdtid` for the caller as soon as the row stands
    qint64 besid = 0;
    QString titel;
};

// Opening of `position2` (nid, nbesid, nbdtid2) on the session's cursor `bestelldetails`: nid > 0
// the stored position, else a new one in document nbesid numbered after its highest position,
// with nbdtid2 a copy of that position without its delivery, invoice and purchase-link fields.
// The position's serial row 1 is appended when missing. Refused (with the message where the
// rule gives one): no document for a new position, a missing or deleted position, a missing
// document; nothing is left in the session then.
PositionGeoeffnet positionOeffnen(db::DataSession& session, qint64 nid, qint64 nbesid, qint64 nbdtid2 = 0);

}  // namespace mivo::purchase::positions
