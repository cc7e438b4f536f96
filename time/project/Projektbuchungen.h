#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::project {

// One row of the project bookings `istzeit3`.
struct Projektbuchung {
    qint64 id = 0;
    QString projekt;  // number of the booked project or order
    QDateTime beginn, datum;
    QString art;
};

struct Projektbuchungen {
    bool personGefunden = false;
    QString nummer, name;
    std::vector<Projektbuchung> zeilen;  // latest booking time first
};

// The kind text of a booking: the kind's text for 1 to 20, "Stundenerfassung" for any other.
QString buchungsartText(int art);

// A person's bookings of every kind: all, those of one date, or with `nurHeute` those of
// today; with a project or order (`projekt` above 0) only those booked on it.
Projektbuchungen projektbuchungen(db::Database& db, qint64 projekt, qint64 person, const QDate& tag = {},
                                  bool nurHeute = false, const QDate& heute = QDate::currentDate());

}  // namespace mivo::time::project
