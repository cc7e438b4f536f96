#pragma once

#include "stock/StockSettings.h"
#include "navigator/entries/AbsenceCell.h"
#include "navigator/entries/EntryRun.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::navigator {

struct DeleteRequest {
    int listType = 0;          // akt_typ
    QString table;             // akt_tabelle
    QString keyField;          // akt_feld
    QString rightsKey;         // akt_key
    qint64 shownFolder = 0;    // akt_kat; 0 at a type's root
    QStringList weitere;       // dependent tables, "table,field[,numberfield]"
    std::vector<qint64> ids;   // the ticked rows' interne_id (0: a row that stands for no record)
    bool fromOutside = false;  // lnoHauptform: one id given by the caller, no open-window check
    // The caller asked already (the settings' resource question): no question of its own,
    // and an entry refused is left while the run goes on with the next.
    bool confirmed = false;
    int fibu = 0;              // global setting "Fibu"
    bool productionChanges = false;  // feature switch "Änderungen Produktion": the proposal list -3001 is deleted by its own routine
    stock::PostingSettings stockSettings;  // readPostingSettings(): the stock reversal posts with them
    // Workstation setting "tobitaufgaben" = "1": a deleted task's item in the mail and fax
    // server is deleted too (after the task's commit; its absence does not stop the delete).
    bool taskServer = false;
    // Set for the absence calendar (a list with `nmonat`): the delete removes the cell's
    // absence task; the list's rows are not deleted.
    std::optional<AbsenceCell> absence;
    // The rights check (right 3 on the key); a request without one deletes nothing.
    std::function<bool(const QString& key, int right)> berechtigung;
    // The open-window check of the main list; false ends the operation.
    std::function<bool()> checkOpenWindows;
    // The navigator as a modal picker for the list's type: the chosen id, 0 or less for none.
    std::function<qint64(int listType)> pickEntry;
    // The process's logical record locks; null: those of the logged-in instance.
    frame::RecordLocks* locks = nullptr;
    entries::EntryProgress progress;  // before each entry; false stops the run
};

struct DeleteOutcome {
    std::optional<bool> result;  // false: refused or ended early; true: the folder dialog was cancelled
    int deleted = 0;             // entries deleted completely
    int referencesRemoved = 0;   // folder assignments removed in reference mode
    QString status;              // the status line at the end
    bool stopped = false;        // the user stopped the run before an entry
};

// `eintrag_löschen`: deletes the entries, or only removes them from the shown folder. Each entry
// is one transaction through the commit pipeline: the address replacement, the stock reversal
// of a delivery note, the deletion marks of the entry, its folder assignments and dependent
// rows, the recomputed quantities and the bin row with the list of what was changed. A step
// that is refused (a reversal, a position deletion, a recheck that is not available) rolls
// the entry back and ends the run with its message; entries deleted before stay deleted.
DeleteOutcome eintragLoeschen(db::Database& db, const DeleteRequest& request, int userId);

}  // namespace mivo::navigator
