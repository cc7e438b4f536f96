/*
 * Turns a week number that may have stepped past either end of the year into a valid week, year
 * and date.
 */
#include "ui/main/services/WeekStep.h"

#include <algorithm>

namespace mivo::nav {

WeekStepResult weekStep(int boxWeek, QDate aktDatum) {
    WeekStepResult r;
    r.year = aktDatum.year();
    r.week = boxWeek;
    // 31 December may already belong to week 1, as in 2024, hence the minimum of 52; 2026 gives
    // 53.
    const int lastWeek = std::max(52, QDate(r.year, 12, 31).weekNumber());
    if (r.week > lastWeek) {
        r.week = 1;
        ++r.year;
    } else if (r.week < 1) {
        --r.year;
        r.week = aktDatum.addDays(-7).weekNumber();
    }
    for (QDate d(r.year, 1, 1); d.year() == r.year; d = d.addDays(1))
        if (d.weekNumber() == r.week) {
            r.date = d;
            break;
        }
    return r;
}

}  // namespace mivo::nav
