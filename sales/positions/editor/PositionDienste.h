#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

class PositionEdit;

// Routines of later subsystems the position editor reaches. Each is registered from above;
// a missing one stops the step that needs it with "<Funktion> nicht verfügbar"
// (articles::dienst / DienstFehlt) before anything is written.
struct PositionDienste {
    // `pos_kopieren(new position, source, copy the calculation, false, explicit number given)`:
    // the source's dependent data onto the new position, in the caller's session.
    std::function<void(db::DataSession&, qint64 neu, qint64 quelle, bool kalkulation, bool nummerGegeben)> posKopieren;
    // `pos_pruefen(document, position, kind, true, quantity changed)`: delivered quantities of
    // the position and its sources.
    std::function<void(db::DataSession&, qint64 aufid, qint64 adtid, int art, bool mengeGeaendert)> posPruefen;
    // `soldfert_berechnen(position, "", delivery date)`: production dates of the position.
    std::function<void(db::DataSession&, qint64 adtid, const QDate& liefertermin)> soldfertBerechnen;
    // `posschritte`: loads the work steps of the edited position.
    std::function<void(PositionEdit&)> posschritte;

    // Opening, button "Drucken": whether the print definitions hold a print of status
    // `status` (10000 + the document kind). Without it no print is offered.
    std::function<bool(int status)> druckdefinition;
};

void setPositionDienste(PositionDienste dienste);
const PositionDienste& positionDienste();

}  // namespace mivo::sales
