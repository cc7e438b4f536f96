#pragma once

#include "ui/base/LookupConfig.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

// The rights question of "Ansehen": may the user exercise the right on the key.
using LookupRightsCheck = std::function<bool(const QString& key, int right)>;

// What "Ansehen" does for the chosen entry: open a form (read-only without right 2), or
// tell the user why not.
struct LookupOpenDecision {
    bool open = false;
    QString message;  // German, when not opened
    LookupOpenCall call;
};

// The registry row whose form opens (the composite codes pick their member; with
// `byEntryKind` a sales document by its own kind), and the rights on the keys of the folders
// that hold the entry (any suffices), or on the row's key when none does: right 24 to open,
// right 2 to edit.
LookupOpenDecision decideLookupOpen(db::Database& db, const LookupConfig& config, qint64 id, bool byEntryKind,
                                    const LookupRightsCheck& rights);

}  // namespace mivo::ui
