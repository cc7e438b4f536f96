#pragma once

#include <vector>

namespace mivo::db {
class Cursor;
}

namespace mivo::purchase {

// Certificate state of a document from its positions' states: 0 cancelled; 1 no position above
// 1; 2 some position still requires certificates; 3 all received; 4 some incomplete.
int dokumentZeugnisstatus(const std::vector<int>& positionsstatus, bool storniert);

// `zeugnisse_prüfen`: sets `bes_nzeugnis` of the cursor's current document row from the stored
// states of its positions. The row is changed, not saved: the caller saves.
void zeugnissePruefen(db::Cursor& bestell);

}  // namespace mivo::purchase
