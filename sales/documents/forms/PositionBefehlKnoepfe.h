#pragma once

namespace mivo::sales::forms {

// Registers the position commands beside the tree of the form `auftrag` (new, insert,
// renumber, edit, delete, restore, quick entry, booked times, take-over, copy, sub-position,
// template positions, time estimate, search) and the tick-list dialog they show.
void registerPositionBefehle();

}  // namespace mivo::sales::forms
