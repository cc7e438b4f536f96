#pragma once

#include "navigator/lists/RowColours.h"

#include <QString>
#include <vector>

namespace mivo::navigator::lists {

// One line of a list's colour legend: what a row painted this way means.
struct Legendeneintrag {
    QString text;
    CellStyle stil;
};

// The legend of the person and holiday lists (`legende`) or of the document lists
// (`legende2`), painted as the list paints its rows; `durchstreichen` false: done rows are
// shown light green instead of struck through (global setting "nichtstreichen").
std::vector<Legendeneintrag> legende(bool personen, bool durchstreichen);

}  // namespace mivo::navigator::lists
