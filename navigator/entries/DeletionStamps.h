#pragma once

namespace mivo::db {
class DataSession;
}

namespace mivo::navigator {

// Adds to the session's commits the stamps of a deletion or restore, which the save stamps
// leave out: every row marked deleted or restored gets <prefix>_dlaen (local time) and
// <prefix>_dlaen2 (the commit's server time) where its table has them, dependents as the entry
// itself, so that cached lists see the change.
void attachDeletionStamps(db::DataSession& session);

}  // namespace mivo::navigator
