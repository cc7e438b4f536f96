#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The week plan (40): the ticked rows' positions with their work steps and day plans, and the
// five plan totals over every list row.
DetailBlock weekPlanBlock();

// The finished bookings on a work step (4) of the last 60 days (400 with the test setting
// "auswertung_arbschritte"), shown only with the list's check box 1 ticked.
DetailBlock workStepBookingsBlock();

// The bookings of a working day (26): running and finished steps, ended breaks and absences.
DetailBlock workingDayBlock();

// The set times with a work step of a production order (9501), times in hours.
DetailBlock setTimesBlock();

// The bookings of the current person or machine (508, 908, -508, -908) on the navigator's date,
// one row per sales document; nothing in a picker with a sub-type.
DetailBlock dayBookingsBlock();

// Adds every block above (the detail registration's one line for them).
void registerPlanningBlocks();

}  // namespace mivo::navigator::lists
