#pragma once

namespace mivo::app {

// The order-BOM form's "Importieren", "Drucken", "aus Kalkulation" and "in Kalkulation".
void registerOrderBomOutputForms();

}  // namespace mivo::app
