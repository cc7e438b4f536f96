#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

struct Holiday {
    QString name;
    QDate date;
};

// Easter Sunday of a Gregorian year (Gauss's rule with both exceptions).
QDate easterSunday(int year);
// The eleven generated holidays of the year, in the order their rows are created.
std::vector<Holiday> holidaysOfYear(int year);

// Years the generation accepts.
constexpr int kFirstHolidayYear = 1583;
constexpr int kLastHolidayYear = 9999;

struct HolidayRun {
    bool ok = true;
    int added = 0;
    QString error;  // German, when not ok
};

// Adds the holidays of the year that have no live row on their date, in one commit. Two
// workstations generating at once meet at the unique live date: the loser's commit is
// refused as a whole and retried against what the winner wrote, so each date gets one row.
// `beforeCommit` runs between reading and writing (where another workstation may write).
HolidayRun addHolidays(db::Database& db, int year, const std::function<void()>& beforeCommit = {});

// The navigator's generation: asks whether to generate and for the year (default: the year
// of the working date), then adds the holidays and moves the working date to the first of
// the current month in that year. False when the user declined (`lcancel` set then, so the
// caller opens the single-entry form). A year that is no number or out of range is
// reported and nothing is written.
bool feiertage(db::Database& db, QDate& akt_datum, bool& lcancel);

}  // namespace mivo::navigator
