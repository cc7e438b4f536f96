#pragma once

#include "frame/procs/Kalenderwoche.h"

#include <QDate>
#include <QString>

namespace mivo::production::weekplan {

// Weeks of the week plan: ISO 8601 weeks, each paired with its ISO week-year (23 December 2024
// is week 52 of 2024, 30 December 2024 week 1 of 2025), so that no two weeks share a key.

// The last week of `jahr`: 52 or 53.
int letzteWoche(int jahr);
// The week after `kw` of `jahr`; past the last week of the year week 1 of the next.
frame::Kalenderwoche folgendeWoche(int kw, int jahr);
// The Monday of the week; invalid for week 0 and for a week the year lacks.
QDate montag(int kw, int jahr);
// The default week of the run `plan`: the week of the date seven days after today.
frame::Kalenderwoche vorgabeWoche(const QDate& heute);
// The year of a typed week: this week-year when the week is not before the current week, else
// the next.
int jahrZurWoche(int kw, const QDate& heute);
// Whether `kw` is a week number the planning accepts at all (0 = not planned, 1 to 53).
bool wocheErlaubt(int kw);
// The date on the same weekday as `alt` in the given week (invalid when the week has no Monday).
QDate gleicherWochentag(const QDate& alt, int kw, int jahr);

// The month split of a planned week: the week's Monday and the Monday after lie in different
// months. `gueltig` false: the week has no Monday ("ungültige KW").
struct Monatsteilung {
    bool gueltig = true;
    bool geteilt = false;
    QString beschriftung;  // "davon im <Monat>" or empty
};
Monatsteilung monatsteilung(int kw, int jahr);

}  // namespace mivo::production::weekplan
