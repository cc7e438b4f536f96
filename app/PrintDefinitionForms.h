#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The print definition editors `ureps` (argument: the type code) and `modirep` in the form
// registry, and the menu registry's names of the template folders.
void registerPrintDefinitionForms();
// Reads the shipped print definitions once the program folder is known; a bad line is named
// with file and line, and the list then offers none of them.
void loadPrintDefinitions();
// DO FORM modirep for the menu bar.
void registerPrintDefinitionCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
