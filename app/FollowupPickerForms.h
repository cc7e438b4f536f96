#pragma once

namespace mivo::app {

// The successor picker `uauftrag`, the documents of a position `uauftrag2`, the hours into an
// invoice `posueber_aül` and the labour-leasing order's invoice command over both.
void registerFollowupPickerForms();

}  // namespace mivo::app
