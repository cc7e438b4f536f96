#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The bulk price forms `preisanpassung`, `preisanpassung2`, the entry lists `preise` and
// `preisevk`, the price history `preisverlauf` and the price comparison `preisvgl`.
void registerPriceForms();
// The menu bar's "DO FORM preisanpassung" and "DO FORM preisanpassung2", with the main list's articles.
void registerPriceCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
