#pragma once

namespace mivo::app {

// The small catalogues' forms `ust`, `kostst`, `werk`, `waehrung`, `oberfl`, `kennzeichen`
// (each (nid, nkat)), the field mapping `feldzuordnung(cview, nstatus)` and the period dialog as
// the dunning run asks for it.
void registerCatalogueForms();

}  // namespace mivo::app
