#include "navigator/services/WeekStep.h"

#include <algorithm>
#include <cstdlib>

namespace mivo::navigator {

namespace {

WeekStepResult stepInYear(int boxWeek, QDate aktDatum, int year) {
    WeekStepResult r;
    r.year = year;
    r.week = boxWeek;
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

}  // namespace

WeekStepResult weekStep(int boxWeek, QDate aktDatum) {
    // Around New Year a date's ISO week belongs to the neighbouring year (1 January 2027 lies
    // in week 53 of 2026): read in the calendar year alone, the step from it to week 54 would
    // land a year later. Of the two readings the one nearer the current date is meant: a step
    // by the arrows, or a week typed in of the coming year.
    int isoYear = 0;
    aktDatum.weekNumber(&isoYear);
    const WeekStepResult calendar = stepInYear(boxWeek, aktDatum, aktDatum.year());
    if (isoYear == 0 || isoYear == aktDatum.year())
        return calendar;
    const WeekStepResult iso = stepInYear(boxWeek, aktDatum, isoYear);
    if (!iso.date.isValid())
        return calendar;
    if (!calendar.date.isValid())
        return iso;
    return std::llabs(iso.date.daysTo(aktDatum)) < std::llabs(calendar.date.daysTo(aktDatum)) ? iso : calendar;
}

}  // namespace mivo::navigator
