#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::zeit::tag {

enum class Stempel { Kommen, Gehen };

struct Stempelergebnis {
    bool gebucht = false;
    QString fehler;  // German, when nothing was booked
};

// Books come or go at that moment into the person's day, through the day's own save: come
// sets the day's from time (a day new from the model gets no end yet), go its to time; the
// day's come and go bookings follow from them as the day form keeps them. All or nothing.
Stempelergebnis stempeln(db::Database& db, qint64 person, Stempel art, const QDateTime& moment);

// True when the person has a come booking on that day.
bool hatKommen(db::Database& db, qint64 person, const QDate& tag);

// `checkaze()`: the attendance prompt is due once a day for a user who books at a terminal
// (`per_lterminal`) and has not come yet. The day it answered true is kept in the
// workstation's settings, so a restart does not ask again.
bool checkaze(db::Database& db, qint64 benutzer, const QDate& heute);

}  // namespace mivo::zeit::tag
