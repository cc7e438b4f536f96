#pragma once

#include <functional>

namespace mivo::db {
class Cursor;
}

namespace mivo::nav {

// The main window's list `curerg`, for dialogs that work on its ticked entries from a data
// session of their own. The main window registers it while it lives.
using HauptlisteQuelle = std::function<db::Cursor*()>;
void setHauptliste(const void* besitzer, HauptlisteQuelle quelle);
void clearHauptliste(const void* besitzer);  // only when `besitzer` still owns it
db::Cursor* hauptliste();                   // nullptr without a main window or list

}  // namespace mivo::nav
