#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// `art_neu(article, quantity)`: takes the article over into the edited position (buffer only).
// False with the message shown when the article cannot be taken (`vkpreis` is needed). The
// formula price of `kalkulieren` only adds to it: without that routine the take-over goes on
// with the `vkpreis` price and the status line says so once.
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge);

struct UebernahmeOptionen {
    // The calculation reset: sub-positions with a bill-of-material line stay for an update in place.
    bool unterpositionenBehalten = false;
};
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge, const UebernahmeOptionen& optionen);

// The article box or the article chooser left with article `artid` (already in `adt_nartid2`):
// when it differs from `nartikel`, the article is taken over (the box only when it shows a text,
// `mitText`), becomes `nartikel`, the calculation price is shown afresh (`lkalkchanged`) and
// the discount-adjustment mark is set. True when it differed: the form then adjusts the
// discount, opens the characteristic values and runs Activate.
bool artikelGewaehlt(PositionEdit& edit, qint64 artid, bool mitText = true);

}  // namespace mivo::sales
