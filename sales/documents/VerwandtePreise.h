#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// `RefreshPrice`: carries unit price, discount, surcharge, base price and transport share of
// the document's positions to their related positions in orders and delivery notes (kinds 11,
// 14, 114): the ones a position names as its order or delivery-note source, and the ones that
// name it as theirs. Fixed-price positions keep their prices; the changed documents' totals
// are recomputed. Writes through the session's pipeline, inside the caller's transaction.
// Returns the number of positions changed.
int RefreshPrice(db::DataSession& session, qint64 naufid);

}  // namespace mivo::sales
