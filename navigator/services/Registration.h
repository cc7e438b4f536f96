#pragma once

namespace mivo::navigator {

// Fills the hooks the navigator registry serves: the type-code registry of the number ranges
// (a key's parent, the keys of a table) and the captions of type codes on the reminder's
// buttons, both read from the program's registry when asked; and the default document of a
// sales folder, named in the global settings.
void registerNavigatorServices();

}  // namespace mivo::navigator
