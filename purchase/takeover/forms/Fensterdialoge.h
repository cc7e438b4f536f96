#pragma once

#include "purchase/takeover/Artikelbelege.h"
#include "purchase/takeover/Uebernahme.h"
#include "purchase/takeover/WeiterePreisanfragen.h"

class QWidget;

namespace mivo::purchase::takeover::forms {

// The pickers of the take-over, the further price requests and the documents of one article as
// windows: the folder picker "Kategorie wählen" (the only folder taken without showing itself),
// the supplier picker `lieferanten`, the logged-in user's rights.
Dialoge uebernahmeDialoge(QWidget* parent);
WeitereDialoge weitereDialoge(QWidget* parent);
ArtikelbelegDialoge artikelbelegDialoge(QWidget* parent);

}  // namespace mivo::purchase::takeover::forms
