#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// `art_neu(article, quantity)`: takes the article over into the edited position (buffer only).
// False with the message shown when the article cannot be taken.
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge);

struct UebernahmeOptionen {
    // The calculation reset: sub-positions with a bill-of-material line stay for an update in place.
    bool unterpositionenBehalten = false;
};
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge, const UebernahmeOptionen& optionen);

}  // namespace mivo::sales
