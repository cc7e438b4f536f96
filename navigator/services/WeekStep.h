#pragma once

#include <QDate>

namespace mivo::navigator {

// The year box's week step: the week the box holds after a step or an entry, the year it
// lies in and the first date of that year in that ISO week (the new working date).
struct WeekStepResult {
    int week = 0;
    int year = 0;
    QDate date;
};
WeekStepResult weekStep(int boxWeek, QDate aktDatum);

}  // namespace mivo::navigator
