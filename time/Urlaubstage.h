#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

class Modellabfrage;

// One date of a person's vacation: the hours booked on it, summed over all its bookings, and
// what they count by the vacation-day rule (1 or 0.5) against the model hours of that date.
struct Urlaubstag {
    QDate datum;
    double stunden = 0;
    double tage = 0;
};

// Which bookings are vacation. The lists differ only in this choice; the counting is one.
struct Urlaubsbuchungen {
    bool nachKennzeichen = false;    // cost centres "vom Urlaub abziehen"; else those of kind 2
    bool nurMitArbeitstag = false;   // only bookings filed on a working day
    qint64 kostenstelle = 0;         // above 0: the bookings of this absence cost centre alone (`absence`)
};

// The one routine every list counts vacation days by: per person and date (the date part of
// the booking's moment) in [von, bis], in date order. The persons are read at once, the model
// hours once per date for all of them.
QHash<qint64, std::vector<Urlaubstag>> urlaubstage(db::Database& db, Modellabfrage& abfrage, const QList<qint64>& personen,
                                                   const QDate& von, const QDate& bis, const Urlaubsbuchungen& wahl = {});
std::vector<Urlaubstag> urlaubstage(db::Database& db, Modellabfrage& abfrage, qint64 person, const QDate& von, const QDate& bis,
                                    const Urlaubsbuchungen& wahl = {});
// The sum of the days.
double summeTage(const std::vector<Urlaubstag>& tage);

}  // namespace mivo::time
