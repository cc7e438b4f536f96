#pragma once

#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}
namespace mivo::sales {
class SalesDocument;
}

// The command "GAEB-Datei" of the header page without widgets: a tender read by the viewer
// becomes groups and positions of the open document, and its header data the document's
// tender header record.
namespace mivo::sales::outside {

// The tick list `löschen` over the session's `curloeschen`, captioned; true when cancelled.
using Tickliste = std::function<bool(db::DataSession&, const QString& caption)>;

// Save (a failed save does not stop it), the viewer, the header data into the buffer, the
// selection list "Auswahl", then the ticked groups and items in ONE transaction: a failure or a
// cancel in the progress window "Importiere Gruppen" leaves none of them. Items are numbered
// with three digits, four when more than 999 are ticked. True when groups or positions were
// written (the form then rebuilds its tree).
bool ausschreibungUebernehmen(SalesDocument& doc, const Tickliste& liste);

}  // namespace mivo::sales::outside
