#pragma once

namespace mivo::app {

// The bulk price forms `preisanpassung`, `preisanpassung2`, the entry lists `preise` and
// `preisevk`, the price history `preisverlauf` and the price comparison `preisvgl`.
void registerPriceForms();

}  // namespace mivo::app
