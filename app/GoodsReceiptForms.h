#pragma once

namespace mivo::app {

// The goods receipt form `wareneingang(nbesid)` in the navigator's form registry.
void registerGoodsReceiptForms();

}  // namespace mivo::app
