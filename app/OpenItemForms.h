#pragma once

namespace mivo::app {

// The open-items overview `stats3` and the commission statement `provisabrechnung`.
void registerOpenItemForms();

}  // namespace mivo::app
