#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::office::projects {

class Projekt;

// One purchase order of the project's page "Bestellungen".
struct ProjektBestellung {
    qint64 id = 0;
    QString nummer;     // bes_nextid
    QString lieferant;  // the supplier's match text
    QDate datum, lieferdatum;
    bool bestellt = false, erledigt = false;
};

// The purchase orders (kind 0, not "nicht lieferbar") that belong to the project by any of its
// three links: a purchase position ordered for one of its positions, a hand-made link row, or
// the document made for it; each once, in id order. Filled into the form's cursor `curbestell`.
// When at least one is listed the project's flags "Bestellungen erfolgt" and "Wareneingang
// komplett" follow them in the project's buffer (saved with the form); with none they stay.
std::vector<ProjektBestellung> projektBestellungen(Projekt& projekt);

// Not received and due before today: drawn in red.
bool bestellungVerspaetet(const ProjektBestellung& b, const QDate& heute);

// Links a purchase document to the project by hand, unless a link row already names both;
// written at once. True when a row was added.
bool bestellungVerknuepfen(Projekt& projekt, qint64 besid);

}  // namespace mivo::office::projects
