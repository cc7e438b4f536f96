#pragma once

#include "production/costing/Kalkulationsbasis.h"

#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

// The order-level values of the costed document, from the caller's current order record when it
// holds the document, else as stored.
struct Kostenbeleg {
    qint64 nid = 0;
    int nstatus = 0;
    int nnkstatus = 1;  // 0 counts as 1
    qint64 ndach = 0;
    QString cvorgang;
    Decimal nwert, ntk, nmatauf, nvkz;
    bool lber = false;
};
std::optional<Kostenbeleg> kostenbeleg(db::DataSession& session, qint64 nid);

// Why the call cannot be reckoned (a period with one date only, or ending before it starts);
// empty when it can.
QString aufrufPruefen(const nk::NachkalkAufruf& aufruf);

// The call normalised: without special positions for a negative position, not stored for a
// part or a period, the period from 1900 to ten days after `heute` when it has no start.
// Returns whether special positions are left out.
bool aufrufNormieren(nk::NachkalkAufruf& aufruf, const QDate& heute);

// The normalised call, the document family `curxauf` and the position list `curpos`.
Kalkulationsbasis kalkulationsbasis(db::DataSession& session, const nk::NachkalkAufruf& aufruf, const Kostenbeleg& beleg,
                                    const QDate& heute);

// Whether a position number is one of the positions the call with -1 leaves out.
bool sonderposition(const QString& posnr);

}  // namespace mivo::production::costing
