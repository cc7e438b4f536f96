#pragma once

#include "navigator/lists/ListQuery.h"

#include <optional>

namespace mivo::navigator::lists {

// What widens a quick search of one list: the type code, the view and the switches.
struct Widening {
    int typeCode = 0;
    int view2 = 1;
    bool positions = false;    // "Position" searched: sales and purchase positions
    bool bomDrawings = false;  // "Zgnr Stückliste" searched (type 9500)
    bool box1 = false;         // address lists: contacts are not rows of their own
};

// Whether the list keeps one row per matching position instead of one per entry (the coating
// delivery notes 114 and the purchase lists 4012 and 5012), when the positions are searched.
bool keepsPositions(const Widening& w);

// For the lists that keep positions: joins the positions (with their article, stock place,
// extension row, source position and source document) and adds their columns, which the
// quick search then searches like the list's own. Call before the search condition is built.
void joinPositions(ListQuery& query, const Widening& w);

// The related records through which an entry of the list also matches `term`, as one
// condition over the listed entry (EXISTS, so an entry found through several records is
// listed once): positions of sales documents (texts, extension values, flex values, the
// source position's reference and the source document's number), positions of purchase
// documents, supplier prices of articles, contacts of addresses (no cap on their number),
// drawing numbers of the bill of material. Nothing when the list has no widening.
std::optional<Sql> wideningMatch(const ListQuery& query, const Widening& w, const QString& term);

}  // namespace mivo::navigator::lists
