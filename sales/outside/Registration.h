#pragma once

#include "sales/outside/MailUebernahme.h"

namespace mivo::sales::outside {

// The take-over at start, the form's hand-over of incoming mails and faxes.
void registerOutsideServices();

// The file list "Dateianhänge speichern", registered by the forms layer.
void setDateiauswahl(Dateiauswahl auswahl);
const Dateiauswahl& dateiauswahl();

}  // namespace mivo::sales::outside
