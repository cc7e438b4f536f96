#pragma once

#include "platform/db/Decimal.h"

namespace mivo::office::projects {

class Projekt;

// Leaving "Rabatt (in Positionen einrechnen)" with `rabatt`. Only a changed value does
// anything, so tabbing through the box never re-prices the positions. `auf_nrab` and, while
// the global setting "rabatte" is "0", every position of the project gets the discount and the
// unit price round((price + transport) × (100 − discount)/100, 2); then the project's value
// follows its positions. All of it stays in the form's buffers and is written by OK. True when
// the value changed.
bool rabattVerlassen(Projekt& projekt, const db::Decimal& rabatt);

// Leaving "Rabatt (separat ausweisen)": `auf_nrab2` and the project's value, on a change only.
bool rabatt2Verlassen(Projekt& projekt, const db::Decimal& rabatt);

// The project's net value from its buffered positions (counting ones only) and its separate
// discount, written into `auf_nwert` and `auf_nwertv` unless the price is fixed.
void projektwertNeu(Projekt& projekt);

}  // namespace mivo::office::projects
