#pragma once

#include "platform/db/Decimal.h"
#include "sales/positions/Stueckpreis.h"

#include <vector>

namespace mivo::sales {

class SalesDocument;

// The counting positions of a document as its buffer holds them (top-level positions that count
// towards the value), in the order the positions cursor holds them, for the steps that write
// prices back into the positions without a save in between.
struct PufferPosition {
    int zeile = 0;          // row of the positions cursor
    bool keinRabatt = false;  // stays outside the document's discount (adz_lkeinrabatt)
};
std::vector<PufferPosition> zaehlendePufferPositionen(SalesDocument& doc);

// The unit-price inputs of the position in `zeile` as its buffer holds them.
PreisEingabe pufferPreisEingabe(SalesDocument& doc, int zeile);

// The unit price of the position in `zeile` recomputed from its buffered base price, transport
// share, discount and surcharge by the unit-price rule, and written to its buffer.
void stueckpreisNeu(SalesDocument& doc, int zeile);

// The net value of the buffered positions by the value's rule (the document's own discount on
// the discountable lines).
db::Decimal pufferwert(SalesDocument& doc);

// After a step that changed buffered prices: `auf_nwert` follows the buffered positions unless
// the document has a fixed price.
void pufferwertUebernehmen(SalesDocument& doc);

}  // namespace mivo::sales
