#pragma once

namespace mivo::app {

// The page "Bestellungen" of the sales document and sales position forms, and what it reaches
// of purchasing (folder picker, purchase order picker, the purchase forms) and of the office
// integration (the spreadsheet export).
void registerBestellungenPanels();

}  // namespace mivo::app
