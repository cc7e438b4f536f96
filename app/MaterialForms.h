#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The material capture form `materf` (document[, invoice[, position]]), opened by the sales
// document's and the position editor's "Material".
void registerMaterialForms();
// The menu bar's maintenance command `mankalk`.
void registerMaterialCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
