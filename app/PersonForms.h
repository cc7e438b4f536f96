#pragma once

#include <QString>

namespace mivo::app {

// The forms of persons and users: `person(nid, nkat)`, the menu locks `mnu_sperr`, the logged-in
// users `aktuser` and the print rights `reports_rechte(owner)`.
void registerPersonForms();
// The menu table the menu locks `mnu_sperr` show: the one the program's menu bar is built from.
void setMenuLockTable(const QString& menuTableFile);

}  // namespace mivo::app
