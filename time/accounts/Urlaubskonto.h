#pragma once

#include "time/accounts/Blockzeilen.h"
#include "time/accounts/Monatskonto.h"

#include <QDate>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time {
class Modellabfrage;
}

namespace mivo::time::accounts {

struct Kontoeinstellungen;

// One date of a person's vacation bookings (all bookings of the date summed), counted by the
// vacation-day rule against the model hours of that date.
struct Urlaubsbuchung {
    QDate datum;
    int art = 0;
    double stunden = 0;
    double tage = 0;  // 1 or 0.5
};

// `absence(person, cost centre, from, to)`: the days of the range the person is absent on that
// cost centre; the run passes the absence booking's routine.
using Abwesenheitstage = std::function<double(db::Database&, qint64 person, qint64 kostenstelle, const QDate& von,
                                              const QDate& bis)>;

// What the sick-day and vacation block and the carry-over record start from.
struct Urlaubsdaten {
    double kranktage = 0;
    bool kranktageBekannt = true;  // false without a counter: the row says so instead of a 0
    double anspruch = 0;           // `per_njurlaub`
    double restVorjahr = 0;        // `ztu_nresturl` of December of the year before
    double verfallJahr = 0, ausbezahltJahr = 0;  // sums over the records of the year
    double verfallMonat = 0, ausbezahltMonat = 0;
    std::vector<Urlaubsbuchung> buchungen;        // of the year of the period's end (both years when crossing with `buchung_jahr`)
    std::vector<Urlaubsbuchung> buchungenVorjahr; // of the year before
    // With `buchung_jahr`: the first day of the vacation year, the day after the period end of
    // the year before's December record (1 January without one), the period's start when earlier.
    QDate urlaubsjahrBeginn;
};
Urlaubsdaten urlaubsdatenLesen(db::Database& db, time::Modellabfrage& abfrage, qint64 person, const Zeitraum& zeitraum,
                               const Kontoeinstellungen& e, const Abwesenheitstage& abwesenheit);

struct Urlaub {
    double genommenVorher = 0;      // sum_urlaub_gen2
    double genommenImZeitraum = 0;  // sum_urlaub_gen
    bool vorherAbgezogen = true;    // January without `buchung_jahr`: shown, not deducted
    double rest = 0;
};
Urlaub urlaubRechnen(const Urlaubsdaten& d, const Zeitraum& zeitraum, const Kontoeinstellungen& e);

// The sick-day and vacation block (shaded as one).
Block urlaubsblock(const Urlaubsdaten& d, const Urlaub& u, const Zeitraum& zeitraum, const Kontoeinstellungen& e);

// The month's carry-over record of the person (key month and year of the period): found or
// created and saved in one commit; the paid overtime, forfeited and paid-out vacation and the
// surcharge account keep their values. Written for every month, January included. When another
// run stores the same month first, its record is taken and overwritten, so one record stays.
// `vorDemSpeichern` runs before each commit (a test lets a second run come first). Empty, or
// the German reason the record could not be stored.
QString uebertragSpeichern(db::DataSession& session, qint64 person, const Zeitraum& zeitraum, double resturlaub,
                           double ueberstunden, double anspruch, const std::function<void()>& vorDemSpeichern = {});

}  // namespace mivo::time::accounts
