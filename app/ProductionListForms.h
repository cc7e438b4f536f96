#pragma once

namespace mivo::app {

// The production list of a position: the entry form `fertigliste` (the article costing page's
// "Fertigungsliste drucken" and "Kalkulation drucken"), the print run's `fertigliste2`
// (production-stage entries), its choice dialog and construction-program link, and the start
// mode "fertigung" with its order picker `druckpos`.
void registerProductionListForms();

}  // namespace mivo::app
