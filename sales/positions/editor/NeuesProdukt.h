#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The article kind of a folder of the article catalogue: 2 material (0), 62 product (1),
// 63 assembly (2), 64 laser part (5); -1 for any other type code.
int artikelArtAusOrdnertyp(int typ);

// The button "neues Produkt": a new article made in the article form from the position, in a
// folder the user picks and may create in, becomes the position's master article; the
// position's calculation goes, its texts, dimensions and parameters come from the article, its
// base price too unless fixed. Everything in the editor's buffers; the previous `akt_ckey`
// is restored on every way out. True when the position took a new article.
bool neuesProdukt(PositionEdit& edit);

}  // namespace mivo::sales
