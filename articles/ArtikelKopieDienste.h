#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// What the article copy reaches in subsystems built elsewhere. Each is registered by its
// subsystem at start; without one, the step that needs it stops the copy with
// "<Funktion> nicht verfügbar" and the copy writes nothing.

// Thrown by a step whose service is not registered.
class DienstNichtVerfuegbar : public std::runtime_error {
public:
    explicit DienstNichtVerfuegbar(const QString& funktion);
};

// The bill-of-material explosion is frame::explodeBom (frame/procs/BomCopy.h): the copy reads
// the cumulated lines it leaves in `curStckl`.

// The bill of material of the source made into sub-positions below the main position.
struct UnterpositionenAufruf {
    QString hauptNummer;           // the main position's number, trimmed
    qint64 hauptPosition = 0;
    qint64 beleg = 0;              // the main position's document
    db::Decimal hauptMenge;
    qint64 quelle = 0;             // the copied article
    qint64 bestehendeKalkulation = 0;  // the article bound to the main position, or 0
    bool produktion = false;
};
// Writes through sessions on the session's database, inside the copy's transaction; throws to
// make the copy fail.
using StuecklisteAlsUnterpositionen = std::function<void(db::DataSession& session, const UnterpositionenAufruf& aufruf)>;
void setStuecklisteAlsUnterpositionen(StuecklisteAlsUnterpositionen fn);
const StuecklisteAlsUnterpositionen& stuecklisteAlsUnterpositionen();

// The position editor creating and storing one position of the document for an article and
// quantity under the given number, without showing itself; returns the new position's key.
struct PositionAnlegen {
    qint64 beleg = 0;
    qint64 artikel = 0;
    db::Decimal menge;
    QString nummer;
};
using PositionsEditor = std::function<qint64(db::DataSession& session, const PositionAnlegen& aufruf)>;
void setPositionsEditor(PositionsEditor fn);
const PositionsEditor& positionsEditor();

}  // namespace mivo::articles
