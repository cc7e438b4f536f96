#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::sales {
class SalesDocument;
}

// The command "Import" of the header page without widgets: a customer's position list (text,
// XLSX or XLS) becomes positions of the open document, each as the position editor's import mode
// makes it, all of them in one batch; XML order files go to the XML order import.
namespace mivo::sales::outside {

struct Positionsliste;

// Routines of other subsystems the import hands over to; empty ones say so and write nothing.
// The XML order import `zorder5`(file) and a customer's own list import `import_bs_liste`(document).
using XmlAuftragsimport = std::function<bool(SalesDocument&, const QString& datei)>;
using KundenListenimport = std::function<bool(SalesDocument&, qint64 aufid)>;
void setXmlAuftragsimport(XmlAuftragsimport f);
void setKundenListenimport(KundenListenimport f);

// The file dialog opened in the given folder; empty when nothing was chosen.
using ListenDateiWahl = std::function<QString(const QString& ordner)>;

// The whole command: save, the customer's own route, refusal of a done or locked document, the
// file choice (its folder remembered in `veskpath`), then the route by the file's extension. One
// transaction holds every article and position of a list: a failing row leaves nothing of the
// list behind. True when positions may have been added (the form then rebuilds its tree).
bool listeImportieren(SalesDocument& doc, const ListenDateiWahl& wahl);

// The list's rows as positions of the document (steps after the file was read); `datei` is the
// list's full path for the document's attachments and the default order number. False with the
// message shown when a required column is missing or a row fails; nothing is written then.
// Position numbers take three digits, four when the list has more than 999 data rows.
bool positionenAusListe(SalesDocument& doc, const Positionsliste& liste, const QString& datei, const QString& praefix = {});

}  // namespace mivo::sales::outside
