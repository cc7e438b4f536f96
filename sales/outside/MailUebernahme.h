#pragma once

#include "sales/outside/Eingangsquelle.h"
#include "sales/outside/MailNachricht.h"

#include <QString>

#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}
namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::outside {

// The file list "Dateianhänge speichern" over the session's `curauswahl` (tick, file name) in the
// folder, with the choice of the list: 1 commercial, 2 technical documents; nullopt when
// cancelled.
using Dateiauswahl = std::function<std::optional<int>(db::DataSession& session, const QString& ordner)>;

// `tobit(entry id)`: an entry of the mail and fax archive taken into the document current in
// `doc`. False when the form is not to open (already taken over and cancelled, file list
// cancelled).
bool tobit(SalesDocument& doc, const QString& entryId, Eingangsquelle& quelle, const Dateiauswahl& auswahl);

// `outlook(mail item)`: a mail taken into the document current in `doc`; the mail's subject is
// its key in the take-over record.
bool outlook(SalesDocument& doc, const MailNachricht& mail, const Dateiauswahl& auswahl);

// The form's hand-over of an incoming item: a saved mail (".eml") as a mail item, any other text
// as an entry id of the archive.
bool eingangUebernehmen(SalesDocument& doc, const QString& eintrag, const Dateiauswahl& auswahl);

// A file name not used in `ordner`, with the extension `endung` (without the point).
QString eindeutigerName(const QString& ordner, const QString& endung);

}  // namespace mivo::sales::outside
