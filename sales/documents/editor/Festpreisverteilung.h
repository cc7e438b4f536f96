#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::sales {

class SalesDocument;

inline const char* const kFestpreisFrage = "Diesen Wert auf die einzelne Positionen verteilen ?";

// The fixed price spread over the counting positions: one discount for every discountable
// counting position, solved on their base values (unit price without discount) so that their
// total after the document's own discount plus the non-discountable positions (left as they
// are) makes the entered value; each price recomputed by the unit-price rule. The positions'
// buffers change, the save commits them. `fehler` says why nothing was spread.
struct FestpreisVerteilung {
    bool verteilt = false;
    db::Decimal rabatt;  // the discount given
    QString fehler;
};
FestpreisVerteilung festpreisVerteilen(SalesDocument& doc, const db::Decimal& wert);

// Leaving the value box of a fixed-price document with `wert`: stores it as `auf_nwert` and
// `afz_nfestpreiswert`; when the value changed, is not 0 and global setting "AbfrageFestpreis"
// is "0", asks whether to spread it and does so on Yes. True when positions were changed.
bool festpreisVerlassen(SalesDocument& doc, const db::Decimal& wert);

}  // namespace mivo::sales
