#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::outside {

// One offered entry of the source list.
struct DokZeile {
    bool auswahl = true;
    QString dateiname;
    QString speicherort;  // the folder with its trailing separator
    int nid = 0;          // line number in the source list (1 = first)
};

// The entries of a list that name a folder and a file, all picked.
std::vector<DokZeile> dokZeilen(const QString& liste);

// Adds the picked entries to `ziel` and, when moving, takes them out of `quelle`; an entry
// `ziel` lists already stays where it was and is named in `vorhanden`.
struct DokUebertrag {
    QString quelle;
    QString ziel;
    QStringList vorhanden;  // file names
};
DokUebertrag dokUebertragen(const QString& quelle, const QString& ziel, const std::vector<DokZeile>& zeilen, bool verschieben);

// The document folder on the file server: "documentpath" (a separator added) and the trimmed
// order number; relative to the working folder while the path is empty.
QString auftragsOrdner(const QString& projektnummer);

// `dok_verschieben(richtung, verschieben)`: 1 from the commercial into the technical list, 2 back;
// the user picks the entries in the tick list (`liste` over the session's `curloeschen`,
// true when cancelled). The lists change in the document's buffer; each picked file that exists
// is offered for copying into the document folder. False when the user cancelled.
using Tickliste = std::function<bool(db::DataSession&, const QString& caption)>;
bool dokVerschieben(SalesDocument& doc, int richtung, bool verschieben, const Tickliste& liste);

}  // namespace mivo::sales::outside
