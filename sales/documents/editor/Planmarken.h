#pragma once

namespace mivo::db {
class Cursor;
}

namespace mivo::sales {

// `headerclick`: a click on the plan column's header of the fine-planning grid `curplanung3`
// clears every row's `planen` mark when any row has it, else sets it on every row; the grid
// goes to its first row. The caller refreshes the page.
void headerclick(db::Cursor& planung);

}  // namespace mivo::sales
