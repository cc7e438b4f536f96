#pragma once

namespace mivo::app {

// "DTAUS-Datei erstellen" (`dtaus`) over the main list's ticked incoming invoices.
void registerTransferForms();

}  // namespace mivo::app
