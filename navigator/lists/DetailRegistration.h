#pragma once

namespace mivo::navigator::lists {

// The detail grid's builder (refreshgrid2) and its blocks, registered once by the program and
// the test fixtures alike.
void registerDetailServices();

}  // namespace mivo::navigator::lists
