#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

class PositionEdit;
struct PositionAufruf;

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

    // Scale prices: the tier grid `staffelpreise` of the article detail pages placed on the page
    // and bound to the edited position (quantities of the document read-only, tier prices and
    // discounts of the position, the net totals recomputed).
    std::function<void(PositionEdit&)> staffelpreise;

    // Stock, complaint and new article of the main page:
    // the navigator as picker over serial numbers (type code 5001): the chosen row, 0 for none;
    std::function<qint64()> seriennummerWaehlen;
    // `Seriennummer(position id)`: the position's serial-number text brought in line, in the session;
    std::function<void(db::DataSession&, qint64 adtid)> seriennummer;
    // the second position editor, opened for the complaint position;
    std::function<void(const PositionAufruf&)> positionOeffnen;
};

void setPositionDienste(PositionDienste dienste);
const PositionDienste& positionDienste();

}  // namespace mivo::sales
