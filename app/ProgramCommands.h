#pragma once

#include <QString>

class QWidget;

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The commands the menu bar's rows run: the forms and routines of every subsystem, and any
// other `DO FORM <name>` opened through the entry forms of that name with its WITH values.
// The start road and the tests of the menu table build it the same way.
void registerProgramCommands(expr::CommandRegistry& registry, QWidget* mainWindow, const QString& menuTableFile);

}  // namespace mivo::app
