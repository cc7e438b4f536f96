#pragma once

#include "frame/nav/MenuBaum.h"

#include <vector>

namespace mivo::nav {

// Every row of the navigator registry shipped in the program folder (menu/menubaum.csv of
// `cdefpath`), read once per program folder; no rows while the folder is not known or the file
// cannot be read.
const std::vector<MenuBaumRow>& programRegistry();

}  // namespace mivo::nav
