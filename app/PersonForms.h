#pragma once

#include <QString>

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The forms of persons and users: `person(nid, nkat)`, the menu locks `mnu_sperr`, the logged-in
// users `aktuser` and the print rights `reports_rechte(owner)`.
void registerPersonForms();
// The menu bar's commands of these forms (DO FORM mnu_sperr, DO FORM aktuser); the menu table
// is the one the program shows.
void registerPersonCommands(expr::CommandRegistry& registry, const QString& menuTableFile);

}  // namespace mivo::app
