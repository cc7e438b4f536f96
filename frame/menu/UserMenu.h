#pragma once

#include "frame/menu/MenuBarModel.h"
#include "frame/menu/MenuTable.h"

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The menu locks of the tenant (`tb_person`); none when the table does not exist.
std::vector<MenuLock> readMenuLocks(db::Database& db);
// The user groups (folders of type 8) the user is filed in.
QVector<int> userGroups(db::Database& db, int user);

// `usermenu2`: the bar for the logged-in user of appContext() from the menu bar table file,
// with that user's and all of the user's groups' locks. `personalGruppe` > 0 adds one more group.
MenuBarModel usermenu2(db::Database& db, const QString& menuTableFile, int personalGruppe = 0,
                       QStringList* skipped = nullptr);
// The same from a table read before (the program reads it at its start, before anything else).
MenuBarModel usermenu2(db::Database& db, const std::vector<MenuTableRow>& menuTable, int personalGruppe = 0,
                       QStringList* skipped = nullptr);

}  // namespace mivo::frame
