#pragma once

#include "time/day/Terminalbuchung.h"

#include <QDateTime>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::time::day {

struct Stempelergebnis {
    bool gebucht = false;
    QString fehler;  // German, when nothing was booked
};

// Books come or go at that moment into the person's day in a session of its own, through the
// terminals' booking (`stempeln` over a session). All or nothing.
Stempelergebnis stempeln(db::Database& db, qint64 person, Stempel art, const QDateTime& moment);

// True when the person has a come booking on that day.
bool hatKommen(db::Database& db, qint64 person, const QDate& tag);

// `checkaze()`: the attendance prompt is due once a day for a user who books at a terminal
// (`per_lterminal`) and has not come yet. The day it answered true is kept in the
// workstation's settings, so a restart does not ask again.
bool checkaze(db::Database& db, qint64 benutzer, const QDate& heute);

}  // namespace mivo::time::day
