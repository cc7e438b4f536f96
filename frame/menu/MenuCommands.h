#pragma once

#include <QString>

namespace mivo::expr {
class CommandRegistry;
class Variables;
}

namespace mivo::frame {

// Runs the command text of a menu item (or a shortcut) through the command registry. A text
// that names something not registered, or fails otherwise, shows a German message and writes
// a line to the error log; it never throws. True when the text ran.
bool runMenuCommand(const expr::CommandRegistry& registry, const QString& befehl, expr::Variables* variables = nullptr,
                    QString* error = nullptr);

}  // namespace mivo::frame
