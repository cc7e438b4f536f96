#pragma once

#include "navigator/lists/DetailGrid.h"
#include "navigator/lists/DetailSource.h"

#include <optional>

namespace mivo::navigator::lists {

// refreshgrid2: the detail grid of the list's current row built anew. The common set-up (the
// position view hides the grid and leaves the footer; the open-items and cash-book totals;
// during a list rebuild and for the planning board's machines only the totals), the blocks in
// dispatch order, then the common end (finishDetail). nullopt: the grid is hidden and the
// footer left as it is.
std::optional<DetailGrid> refreshgrid2(const DetailRequest& request);
// Whether a block builds its grid on a list without rows (the person's bookings, the worker
// choice, the stocktaking lines).
bool detailOnEmptyList(const DetailRequest& request);

struct DetailCall;
// The list totals of the open-items list (-66, over the ticked rows, with the sales-price
// right) and of the cash book (67, over all rows) into the footer.
void listTotals(const DetailCall& call, DetailGrid& grid);

// The common end over a block's grid: the overdue delivery date, the line-total and open sums
// (by the right of the price the block shows), the day-plan and sales-document sums, row
// colours and the marker columns with their captions.
void finishDetail(const DetailCall& call, DetailGrid& grid);

}  // namespace mivo::navigator::lists
