#pragma once

#include "navigator/lists/ResultSet.h"

#include <QString>
#include <vector>

namespace mivo::navigator::lists {

// How the list grid shows one result column.
struct ColumnSetup {
    QString name;
    QString caption;
    bool hidden = false;     // carried data (intern…, "_…"): zero wide, never shown
    bool checkBox = false;   // a logical column shown as a check box
    bool marker = false;     // p0–p19, f, x1–x6: small marker cells (pictures come with the markers)
    bool readOnly = false;   // "erledigt…" check boxes
    int fixedWidth = 0;      // "t_…" day columns: 30, not resizable
    bool tick = false;       // the first column (auswahl)
    int sortArrow = 0;       // 1 ascending, -1 descending: the column the list is sorted by
    bool colourCell = false; // the cell shows its value as its back colour, without text (absence calendar)
};

// The column rules of the grid set-up: captions from `feldname` for table fields, aliases
// with "_" as blanks, hidden carried columns, check boxes for logicals (not "x…", not p0–p19),
// "t_" day columns, the order-number caption of offers and other documents, "Zfp" → "ZfP".
std::vector<ColumnSetup> setupColumns(const ResultSet& rows, int typeCode);
// The sort arrows: for each sort key the first column of that name (any case); in planning (40)
// a key other than a "gruppe…" column also marks "gruppe" descending.
void markSortColumns(std::vector<ColumnSetup>& columns, const std::vector<SortKey>& sort, int typeCode);

// What the grid remembers of the list before it is built again (main window only).
struct SelectionMemory {
    std::vector<qint64> ticked;  // a single 0: none
    qint64 currentId = 0;
    qint64 aboveId = 0;          // the id of the row above the current one
    int recordNumber = 0;        // 1-based, 0 when none
    // The rows ticked singly in a list that shows an entry in several rows (model's TickKey).
    std::vector<std::pair<qint64, qint64>> tickedKeys;
};

struct SelectionResult {
    int currentRow = 0;
    std::vector<qint64> ticked;
};

// Selection restore in the main window: remembered ticks; the remembered current row, or the
// row above it when it is gone (then ticked), or the first row without a tick.
SelectionResult restoreSelection(const ResultSet& rows, const SelectionMemory& memory);
// In the picker: the last chosen entry ("lastused") becomes current and ticked, unless it is
// the first row or 0, when the first row is current and nothing is ticked.
SelectionResult restorePickerSelection(const ResultSet& rows, qint64 lastUsed);

}  // namespace mivo::navigator::lists
