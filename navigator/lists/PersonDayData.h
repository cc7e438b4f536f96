#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// What the person lists work out from the time bookings before their query runs.

// The working-time model's answer for a person and a date (`wotag`): the day kind (9 and 16
// public holidays; with a time 1 to 8 inside working time, negative outside) and the day's
// target hours.
struct WorkDay {
    int kind = 0;
    double targetHours = 0;
};
using WorkDayQuery = std::function<WorkDay(qint64 person, const QDate& day, const QString& time)>;
// The model queries of the working-time subsystem for one run; empty when they are not there.
WorkDayQuery workDayQuery(db::Database& db);

// One person of the attendance day.
struct Attendance {
    qint64 person = 0;
    int state = 0;        // kind of the latest counting come, go or absence booking; 0 none
    QString hint;         // "bis dd.MM.yyyy" for an absence that lasts
    bool onOrder = false; // a work-step booking on an order or position
    QDateTime signIn, signOut;
    QString plant;        // of the last come booking
    int shift = 0;        // the week's shift number (only when asked)
};
// The persons of the day `day`: those with bookings, those planned on assembly and those on shift
// duty; with `withShift` also every person with a shift entry for the week of the day.
std::vector<Attendance> attendanceOf(db::Database& db, const QDate& day, bool withShift);

// Late arrivals of a month: per person, the day of the month and the first come time "hh:mm".
using LateDays = std::map<qint64, std::map<int, QString>>;
// The tolerance in seconds from its setting in minutes (default 3): minutes × 60 − 1, a value
// that reads as 0 counting as 1.
int lateToleranceSeconds(const QString& setting);
LateDays lateArrivals(db::Database& db, const QDate& anyDayOfMonth, int toleranceSeconds, const WorkDayQuery& wotag);

// One finding of the forgotten-booking list.
struct Finding {
    qint64 person = 0;
    qint64 dayRecord = 0;
    QString text;
    QDate day;
    int number = 0;  // running number from 1
};
std::vector<Finding> forgottenBookings(db::Database& db, const QDate& from, const QDate& to, const WorkDayQuery& wotag);

// The period of the forgotten-booking list from its two workstation settings: the first build
// of a run takes yesterday for both; a setting that holds no date gives yesterday (start) or the
// start (end); an end before the start becomes the start. `rewrite` tells that the settings are
// to be saved with the period used.
struct ForgottenPeriod {
    QDate from, to;
    bool rewrite = false;
};
ForgottenPeriod forgottenPeriod(bool firstBuild, const QString& startSetting, const QString& endSetting, const QDate& today);

}  // namespace mivo::navigator::lists
