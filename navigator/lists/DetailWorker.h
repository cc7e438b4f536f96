#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The worker choice of a position (9599, -9599, no sub-type, also on an empty list): every
// person with time recording who has not left, once per day plan of the position naming them
// first worker (ticked), else once unticked; by login name.
DetailBlock workerChoiceBlock();

}  // namespace mivo::navigator::lists
