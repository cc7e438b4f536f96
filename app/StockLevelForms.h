#pragma once

namespace mivo::app {

// The article's stock pages (`lagerbestand`, `lagerbewegungen`, and the description page's
// "Lagerbestände", "Lagerbuchungen"), the entry forms `artlager` and `bestandsdetails2`, and
// the position editor's "Details zum Auftragsbestand".
void registerStockLevelForms();

}  // namespace mivo::app
