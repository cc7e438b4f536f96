#pragma once

#include "navigator/lists/ResultSet.h"

#include <QColor>
#include <vector>

namespace mivo::navigator::lists {

// The click or key that made a row current, as the tick logic of a row change sees it.
struct RowClick {
    int row = 0;           // the new current row
    int anchor = -1;       // nrecno: the row current when the details were last built; -1 none
    bool shift = false;
    bool ctrl = false;
    bool onTickColumn = false;  // the tick box itself: the grid's own toggle, nothing else
};

// The ticked rows after a row change of a list with a tick column: a plain click on an
// unticked real row clears the others, the current row is always ticked, Shift ticks the
// range from the anchor. Rows are indexes into `rows`; the result is sorted.
std::vector<int> ticksAfterRowChange(const ResultSet& rows, std::vector<int> ticked, const RowClick& click);

// The text colour the current row keeps while highlighted: the due state of purchase lists
// (2 red, 3 orange), else the row's priority colour, else black.
QColor highlightTextColour(const ResultSet& rows, int row);

// letzte_id: true when the row's entry differs from the one handled last (and notes it), so
// that repeated changes to the same row cost nothing.
bool rowChanged(qint64& lastId, qint64 id);

}  // namespace mivo::navigator::lists
