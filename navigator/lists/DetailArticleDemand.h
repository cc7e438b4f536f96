#pragma once

#include "navigator/lists/DetailBlocks.h"

#include <QDate>
#include <QSet>

namespace mivo::navigator::lists {

// The day by which an article of `days` working days' replenishment must be ordered to be there
// on `start`: counted back over Monday to Friday without the holidays, the start day itself not
// counted. 0 days or no start: no date; fewer than 0: the start itself.
QDate orderDateBefore(const QDate& start, int days, const QSet<QDate>& holidays);

// The order proposals (-3001): with the revised production and box 1 the article's open demand
// with its order dates, otherwise its purchase orders of all years.
DetailBlock articleDemandBlock();

}  // namespace mivo::navigator::lists
