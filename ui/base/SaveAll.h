#pragma once

#include "frame/data/SaveRoutine.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/CommitPipeline.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {

struct SaveAllOutcome {
    db::CommitResult result;   // ok, or why nothing was written
    bool anyChanges = false;   // some buffered row was pending (laktualisieren)
    bool newEntry = false;     // a row was appended to a table that counts as a new entry
    qint64 newEntryId = 0;     // its key
    frame::ErrorInfo failure;  // a failure other than a conflict, for the error handler
};

// The entry form's save: every pending row of every writable table cursor of the session,
// written in one transaction through the save routine (the session's commit steps stamp the
// rows and copy the first lines of memos). On failure nothing is written and every buffer
// keeps its edits.
SaveAllOutcome saveAllTables(db::DataSession& session, const frame::SaveContext& context);

}  // namespace mivo::ui
