#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// `pos_löschen(naufid, nposid, lundo)`: marks one position (nposid > 0) or every position of the
// document naufid deleted with the rows that belong to it, rechecks the positions it was linked
// to and the order stock of its articles; with lundo it restores what that deletion marked.
// One transaction per call in the caller's session. False with the German reason shown.
bool pos_loeschen(db::DataSession& session, qint64 naufid, qint64 nposid, bool lundo = false);

}  // namespace mivo::sales
