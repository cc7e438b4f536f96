#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// `MinimunOrderValue`: a purchase order whose goods value stays below the supplier's minimum
// order value asks whether to go on; with global setting "Minderwertaufschlag" "1" it offers a
// further position for the difference. True: go on; false: stop (printing, mailing, closing).
// Other kinds, suppliers without a minimum and documents that reach it pass without a question.
bool MinimunOrderValue(db::DataSession& session, qint64 besid);

}  // namespace mivo::purchase
