#pragma once

#include "platform/db/CommitPipeline.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// What the save reads from its surroundings.
struct SaveContext {
    int userId = 0;              // nuserlogin
    bool changedReally = false;  // lchangedreally of the active form; no form = false
    // The user chose to overwrite other users' conflicting changes (conflict dialog). The
    // `force` argument alone never overwrites.
    bool overwriteConfirmed = false;
    bool showMessages = true;    // a failed save is shown ("Datensatz wurde nicht gespeichert")
};

// Commits the buffered edits of the alias: the current row, or with allRows every changed
// row. Writes the change stamps into every row it saves: <prefix>_dlaen2 with the server time
// always; <prefix>_nuser and <prefix>_dlaen (local time) when the form reports a real change,
// except for aufgaben, aufuser, sperren and the prefixes bes and ber. Returns true when the
// changes are committed or nothing needed committing; on failure the buffer keeps the
// changes and `result` (when given) tells why, conflicts with table, row and fields. The
// current row stays current. Inside a running save (a hook saving) the commit is plain.
bool mivo_tblupdate(db::DataSession& session, const QString& alias, bool allRows = false, bool force = false,
                    const SaveContext& context = {}, db::CommitResult* result = nullptr);

// The stamp prefix of a table: the part of its first field name before the first underscore.
QString stampPrefix(const db::TableMeta& table);

}  // namespace mivo::frame
