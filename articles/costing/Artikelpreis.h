#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// `artikelpreis_berechnen`: recomputes and stores the lines of `artnid` from its dimensions and
// parameters (`mat_kalkulieren`) and sets its purchase price `art_nek` to their material sum at
// purchase prices. An article without lines keeps its own price. Returns the number of lines.
int artikelpreisBerechnen(db::DataSession& session, qint64 artnid);

}  // namespace mivo::articles::costing
