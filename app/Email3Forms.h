#pragma once

namespace mivo::app {

// The HTML mail editor `email3`, opened by the toolbar's bulk mail with the recipient rows.
void registerEmail3Forms();

}  // namespace mivo::app
