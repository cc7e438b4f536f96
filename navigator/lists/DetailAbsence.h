#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The employee list's absence calendar (8, main window): with one or no ticked person the
// year of the current row's person, twelve months by 31 days with the year's vacation and sick
// days; with two or more the month of the ticked persons. Each day coloured by the
// working-time services' absence lookup; without them an empty grid and "… nicht verfügbar".
DetailBlock absenceCalendarBlock();
// The working-day list (-508): the row's person becomes the navigator's current user.
DetailBlock workingDayUserBlock();

}  // namespace mivo::navigator::lists
