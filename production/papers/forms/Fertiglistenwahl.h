#pragma once

#include "production/papers/Fertigungsliste.h"

class QWidget;

namespace mivo::db {
class Database;
}

namespace mivo::production::papers::forms {

// The choice dialog of the production list: the pick list over `curauswahl` with "Alle
// auswählen", the sort orders and "Zeiten am Ende drucken" (kept per workstation).
Fertiglistenfrage fertiglistenfrage(QWidget* parent);

// `druckpos`: asks for an order number and opens that order's production papers. False when
// cancelled or no order has the number ("Auftrag nicht gefunden").
bool druckpos(db::Database& database, QWidget* parent);

}  // namespace mivo::production::papers::forms
