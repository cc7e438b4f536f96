#pragma once

#include "navigator/entries/CopyRules.h"
#include "navigator/entries/EntryRun.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::entries {

// The steps of one copied entry, in order; `CopyRequest::onStep` is told after each.
enum class CopyStep { Header, TableSteps, Number, Folders, Dependents, Revision };

struct CopyRequest {
    int listType = 0;       // akt_typ
    QString table;          // akt_tabelle
    QString idField;        // akt_feld
    qint64 werid = 0;       // akt_werid: business unit of the list
    QStringList weitere;    // the type's dependent-table list
    bool mainWindow = true; // nstatus 0: a single copy opens its form
    std::vector<qint64> ids;  // the ticked rows, or aPrimaryKey
    bool labruf = false;      // numbered sub-copy "/001"
    bool lrevision = false;
    bool lnoabfrage = false;  // no questions, into the current folder
    QString currentKey;       // akt_ckey, for lnoabfrage
    qint64 currentFolder = 0; // akt_nkategorie, for lnoabfrage
    CopySettings settings = CopySettings::lesen();
    std::function<void(CopyStep, int entry)> onStep;
    EntryProgress progress;  // before each entry; false stops the run
};

struct CopyOutcome {
    bool result = true;           // false: the run ended before copying
    std::vector<qint64> copies;   // the new ids, in order
    qint64 oldid = 0;             // the last source copied
    qint64 openForm = 0;          // a single copy in the main window: the id whose form opens
    bool refreshList = false;     // more than one entry: the list is rebuilt
    bool stopped = false;         // the user stopped the run before an entry
};

// `eintrag_kopieren`: copies the entries into their own table with a fresh number from the
// chosen folder's range, or as a revision, or as a numbered sub-copy. Every answer is asked
// before an entry's transaction begins; each entry is then one transaction through the commit
// pipeline (header, table steps, number, folders, dependent rows, revision steps), so a failure
// leaves nothing of that entry, and its number is checked against the table inside it.
CopyOutcome eintragKopieren(db::Database& db, const CopyRequest& request, int userId);

}  // namespace mivo::navigator::entries
