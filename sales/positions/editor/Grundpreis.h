#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The base price typed into the field "VKPreis" (`adt_nvko`). Below the master article's minimum
// price (`art_nmivk`, none when 0) it is refused with "Mindestpreis wird unterschritten" and
// nothing is written; the take-over's own price is never checked. True when it was taken.
bool grundpreisEingeben(PositionEdit& edit, const Decimal& preis);

}  // namespace mivo::sales
