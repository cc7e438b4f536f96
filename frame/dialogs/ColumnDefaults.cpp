#include "frame/dialogs/ColumnDefaults.h"

#include <algorithm>

namespace mivo::frame {

ColumnChoice defaultColumnChoice(const std::vector<ColumnInfo>& columns) {
    ColumnChoice choice;
    choice.defaults = true;
    choice.columns = columns;
    std::stable_sort(choice.columns.begin(), choice.columns.end(),
                     [](const ColumnInfo& a, const ColumnInfo& b) { return a.nummer < b.nummer; });
    for (ColumnInfo& column : choice.columns) {
        column.sichtbar = true;
        column.sortieren = false;
    }
    return choice;
}

}  // namespace mivo::frame
