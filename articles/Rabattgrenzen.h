#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Opens the session's cursor `rabattgrenze` on the group's discount limits (when it is not
// open) and appends, for every price group without one, a limit row (group, price group) with
// an empty limit, left in the buffer for the form's save. Returns the rows appended.
int rabattgrenzenErgaenzen(db::DataSession& session, qint64 agrid);

}  // namespace mivo::articles
