#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// Removes a sales document with everything that hangs on it, in ONE transaction (the caller's
// when one is open): its positions with their side rows and week plans, the articles made for
// its positions with their bills of material, set times and side rows, its side row, quotas,
// tasks, shipments with their packages, day plans, capacity reservations and folder filings,
// and the document row. Throws when a write fails; nothing is removed then.
void belegLoeschen(db::DataSession& session, qint64 naufid, int kind);

}  // namespace mivo::sales
