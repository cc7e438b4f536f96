#pragma once

namespace mivo::app {

// The take-over dialog `posueber2(source, target type code, source form's type code)`, the
// documents of one article `bestell2(-article, kind, flag, supplier)` and the choice
// `einkauf_auswahl(supplier, article)` in the navigator's form registry.
void registerPurchaseTakeoverForms();

}  // namespace mivo::app
