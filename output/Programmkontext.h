#pragma once

#include "output/PrintContext.h"

namespace mivo::output {

// The print values of the running program: layouts of the program folder, the firm's variant,
// the user's price right and the global switches (missing ones read as "0").
void programmDruckkontext(PrintContext& druck);

}  // namespace mivo::output
