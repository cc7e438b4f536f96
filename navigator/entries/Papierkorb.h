#pragma once

#include "stock/StockSettings.h"
#include "navigator/entries/AbsenceCell.h"
#include "navigator/entries/EntryRun.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::navigator {

struct RestoreRequest {
    int listType = 0;         // akt_typ
    QString table;            // akt_tabelle
    QString keyField;         // akt_feld
    std::vector<qint64> ids;  // the ticked rows of the bin view
    frame::RecordLocks* locks = nullptr;  // null: those of the logged-in instance
    stock::PostingSettings stockSettings;  // readPostingSettings(): reversed stock is posted again with them
    entries::EntryProgress progress;  // before each entry; false stops the run
    // Set for the absence calendar: after the ticked rows the cell's absence task is restored.
    std::optional<AbsenceCell> absence;
};

struct RestoreOutcome {
    bool ok = true;    // false: refused, ended early or a failed commit (message shown)
    int restored = 0;
    bool stopped = false;  // the user stopped the run before an entry
};

// `wiederherstellen` of the bin view: each entry is one transaction that undoes what its latest
// delete recorded, and only that: the rows it marked lose the mark, the stock it reversed is
// posted again, the ordered quantities, parent quantities and taken-over quantities are worked
// out anew and the documents of a payment rechecked. Rows the user deleted earlier on their own
// stay deleted. An entry deleted outside the navigator (no record) gets its own row back. A
// refusal rolls the entry back and ends the run; entries restored before stay restored.
RestoreOutcome wiederherstellen(db::Database& db, const RestoreRequest& request, int userId);

}  // namespace mivo::navigator
