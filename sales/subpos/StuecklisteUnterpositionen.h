#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// What the article copy hands over when a bill of material goes into a sales document as
// sub-positions of the main position.
struct UnterpositionenAuftrag {
    qint64 hauptposition = 0;  // the main position (`auftragdetail`)
    qint64 nartid = 0;         // the article whose bill of material is exploded
    qint64 kalkulation = 0;    // the calculation receiving the lines of the top level, 0 = new ones
    bool produktion = false;   // the document is a production order
};

// `StücklisteAlsUnterpositionen`: numbers the exploded bill of material below the main position
// ("<main>.<stu_cpos>" per level), gives every position without sub-positions a calculation
// (kind 4) with its line, set times and the source's costing factors, priced by the costing
// roll-up, adds the "Fertigung für " positions of assemblies with work steps and recomputes the
// order stock of the articles used. One transaction: a cycle in the explosion, a missing routine
// or a failed write is told to the user and leaves nothing written. False then, and without an
// article. The session carries the caller's commit hooks.
bool stuecklisteAlsUnterpositionen(db::DataSession& session, const UnterpositionenAuftrag& auftrag);

}  // namespace mivo::sales

namespace mivo::sales {

// Registers `stuecklisteAlsUnterpositionen` as the article copy's sub-position step: a refused
// run (already told to the user) makes the copy fail and write nothing.
void useForArticleCopy();

}  // namespace mivo::sales
