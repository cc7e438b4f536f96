#pragma once

namespace mivo::masters::catalogues {

// Fills the hooks the small catalogues serve: the schema update's step that makes sure every VAT
// rate's revenue account exists.
void registerCatalogueServices();

}  // namespace mivo::masters::catalogues
