#pragma once

namespace mivo::app {

// The order bill-of-material form `stueckliste(nid, nkat, naufid, nadtid)`, registered also as
// `stueckliste2`, opened from the sales document, the position editor and the navigator (9500).
void registerOrderBomForms();

}  // namespace mivo::app
