#pragma once

#include "platform/db/CommitPipeline.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// What the save reads from its surroundings.
struct SaveContext {
    int userId = 0;              // nuserlogin; 0 = the session's user
    bool changedReally = false;  // lchangedreally of the active form; no form = false
    // The user chose to overwrite other users' conflicting changes (conflict dialog). The
    // `force` argument alone never overwrites.
    bool overwriteConfirmed = false;
    bool showMessages = true;    // a failed save is shown ("Datensatz wurde nicht gespeichert")
};

// Commits the buffered edits of the alias: the current row, or with allRows every changed
// row. The change stamps and first-line copies are written by the session's commit steps
// (attachStandardHooks), from the user and lchangedreally given here. Returns true when the
// changes are committed or nothing needed committing; on failure the buffer keeps the
// changes and `result` (when given) tells why, conflicts with table, row and fields. The
// current row stays current.
bool mivo_tblupdate(db::DataSession& session, const QString& alias, bool allRows = false, bool force = false,
                    const SaveContext& context = {}, db::CommitResult* result = nullptr);

}  // namespace mivo::frame
