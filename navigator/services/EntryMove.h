#pragma once

#include "frame/nav/MenuBaum.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// One ticked row of the list.
struct MoveEntry {
    qint64 id = 0;
    qint64 mainAddress = 0;  // addresses: the contact's main address (intern_nansprech), 0 for a main address
};

struct MoveRequest {
    int listType = 0;         // akt_typ
    qint64 shownFolder = 0;   // akt_kat; 0 at a type's root
    std::vector<MoveEntry> entries;
    qint64 target = 0;        // 0: the folder picker "ordner" asks
    // A drop: every entry moves in one transaction or none does ("Hierhin verschieben nicht
    // möglich" with the reason).
    bool allOrNothing = false;
    // Runs once the target is known and before the first entry is written (another
    // workstation may write between reading the list and moving).
    std::function<void()> beforeWrite;
};

struct MoveOutcome {
    bool result = true;   // false: nothing moved (no target, or the day plans went to "tagcopy")
    int moved = 0;
    bool ok = true;       // false: a refusal or a failed commit (message shown)
    bool refreshList = false;  // a folder is shown: the list is rebuilt in full
};

// `eintrag_verschieben`: files the ticked entries in the target folder, in addition to their
// folder or instead of the shown one; articles change their kind with the target type;
// addresses may take their contacts along. Each entry's filings and article kind are one
// commit, read and written while the entry is held, so two workstations moving the same entry
// neither double nor lose a filing.
MoveOutcome eintragVerschieben(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, const MoveRequest& request, int userId);
// Said instead of opening the folder picker when no entry is ticked or current.
inline const QString kKeinEintragZumVerschieben = QStringLiteral("Bitte wählen Sie die Einträge aus, die verschoben werden sollen!");

// Article kind (`art_nfert`) for a target type; -1 leaves it unchanged.
int articleKindFor(int targetType);
bool isArticleType(int type);  // 2, 62, 63, 64 (moved as 997)

}  // namespace mivo::navigator
