#pragma once

#include "navigator/lists/ResultSet.h"

#include <QString>
#include <array>
#include <vector>

namespace mivo::navigator::lists {

// The list window's five option boxes for one type code: shown or not, caption, and whether
// the user may change box 4 (without right 28 on the node's key it is ticked and disabled).
struct OptionBox {
    bool visible = false;
    QString caption;
    bool enabled = true;
    bool forcedTick = false;
};
std::array<OptionBox, 6> optionBoxes(int typeCode, bool right28, bool productionChanges = false);

// The user's saved sort of a node (setting "Sortierung"): entries separated by ";", each a
// column name, a tag and a direction separated by ","; a key is descending when its direction
// holds "DESC" in any case. Column names are lower-cased; entries naming no column of `rows`
// are dropped. The planning list (type 40) keeps its groups together: "gruppe" descending goes
// in front of a sort that does not begin with it.
std::vector<SortKey> savedSort(const QString& setting, const ResultSet& rows, int typeCode = 0);

}  // namespace mivo::navigator::lists
