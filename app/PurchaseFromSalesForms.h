#pragma once

namespace mivo::app {

// `bestell3` (sales document id, kind, position id) and the purchasing launcher `einkauf_alt`,
// registered also as `einkauf` (sales document id, position id) for the "Einkauf" buttons of
// the sales document, the position editor, the article form and the main window's toolbar.
void registerPurchaseFromSalesForms();

}  // namespace mivo::app
