#pragma once

#include "frame/nav/MenuBaum.h"

#include <vector>

namespace mivo::navigator {

// Every row of the navigator registry shipped in the program folder (menu/menubaum.csv of
// `cdefpath`), read once per program folder; no rows while the folder is not known or the file
// cannot be read.
const std::vector<nav::MenuBaumRow>& programRegistry();

}  // namespace mivo::navigator
