#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// "<" ("Preis aus den Stammdaten übernehmen"): the master article's `vkpreis` for the position's
// quantity becomes the base price in the buffer, with no minimum-price and no fixed-price check.
// False without a master article or without `vkpreis` (told; nothing changes).
bool preisAusStammdaten(PositionEdit& edit);

// ">" ("Preis in die Stammdaten übernehmen"): after "Möchten Sie diesen Preis wirklich in den
// Artikelstammdaten eintragen?" the base price becomes the master article's sales price
// `art_nvk`, in the editor's buffer of the article row (stored with the editor's save). False
// without a master article or when the user says No.
bool preisInStammdaten(PositionEdit& edit);

}  // namespace mivo::sales
