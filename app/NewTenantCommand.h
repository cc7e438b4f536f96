#pragma once

#include <QStringList>

namespace mivo::app {

// `mivo --neuer-mandant <folder> [<name>]`: creates daten or daten.<name> in the folder with a
// new tenant database; no window. Returns the process exit code.
int runNewTenantCommand(const QStringList& arguments);

}  // namespace mivo::app
