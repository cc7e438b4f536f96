#pragma once

namespace mivo::purchase::bomlists {

// Fills the order bill of material the packing slip reads (`frame::setOrderBom`) with the print
// list built without printing.
void registerBomListServices();

}  // namespace mivo::purchase::bomlists
