#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// How booked hours are summed into invoice positions.
enum class Summierung { Tage = 1, Wochen = 2, Monate = 3 };

// One unbilled finished-work booking of the labour-leasing order.
struct Zeitbuchung {
    qint64 id = 0;       // ist_nid
    qint64 person = 0;   // ist_nperid
    qint64 lohnart = 0;  // ist_nlohid, 0 = normal hours
    QDate datum;         // date part of ist_ddatum
    db::Decimal stunden; // ist_nte
};

// The hours of one person and wage type in one day, calendar week or month.
struct Stundenzeile {
    qint64 person = 0, lohnart = 0;
    int jahr = 0;     // calendar year of the bookings
    int periode = 0;  // day of the year, ISO week number or month
    int wochenjahr = 0;  // ISO week-numbering year (weeks only)
    QDate erster, letzter;
    db::Decimal stunden;
    std::vector<qint64> buchungen;
};

// The bookings summed by the option: per person, day and wage type ordered by day, person,
// wage type; per person, calendar year, ISO week (Monday first, week 1 the first with four days
// in January) and wage type; per person, year, month and wage type, ordered so.
std::vector<Stundenzeile> stundenzeilen(const std::vector<Zeitbuchung>& buchungen, Summierung art);

// A condition of the order: a rate row of one person with one of its surcharge rows (none for a
// rate row without surcharges: lohnart -1).
struct Kondition {
    qint64 person = 0, lohnart = -1;
    db::Decimal normal, basis, satz, betrag;
};

// The condition a row is priced by: for a wage type the first of this person and wage type, for
// normal hours the first of the person; null when none.
const Kondition* konditionFuer(const std::vector<Kondition>& konditionen, qint64 person, qint64 lohnart);

struct Stundenpreis {
    db::Decimal vk, vko, rab;  // adt_nvk, adt_nvko, adt_nrab
};
// Normal hours: the normal rate; a wage type with a fixed amount: that amount; otherwise the base
// rate as list price at the surcharge percentage, discount 100 - percentage. A missing condition
// prices 0.
Stundenpreis stundenpreis(qint64 lohnart, const Kondition* kondition);

// The group label of a row: the person with the day; with " KW:" the week and the first and last
// booking date of the person in that week; or month "/" year.
QString gruppenText(const QString& person, const Stundenzeile& zeile, Summierung art, const QDate& wocheVon, const QDate& wocheBis);

struct StundenEingabe {
    QDate von, bis;
    int summierung = 2;  // 1 tageweise, 2 wochenweise, 3 monatsweise
};

struct StundenErgebnis {
    bool ok = false;      // the invoice was made
    qint64 nauftrag = 0;  // the new invoice
    QString ckey;         // the chosen folder's key
    qint64 nkat = 0;      // and id
    QString nummer;
    int positionen = 0;
    int verknuepft = 0;   // bookings linked
};

// A labour-leasing order (kind 3011) with finished-work hours that no live invoice position bills.
struct OffeneStunden {
    qint64 auftrag = 0;
    QString nummer;       // auf_cfaufnr
    QString kunde;        // adr_cmatch of the order's address
    db::Decimal stunden;  // the unbilled hours
};
// Every such order, by number.
std::vector<OffeneStunden> offeneStunden(db::Database& db);

// `posueber_aül(order)`: the order's unbilled hours of a period into a new labour-leasing
// invoice. The open bookings are read again under the order's lock inside the one transaction
// that writes header, groups, positions and links, so two runs at once bill each booking once.
class Stundenabrechnung {
public:
    Stundenabrechnung(db::Database& database, qint64 auftrag);

    bool gefunden() const { return gefunden_; }
    QDate vonVorgabe() const { return von_; }  // the order's auf_dadatum
    QDate bisVorgabe() const { return QDate::currentDate(); }

    // OK: every check and question first (input, hours unit, open hours, folder, right,
    // division), then one transaction. A stop shows its message and writes nothing.
    StundenErgebnis ok(const StundenEingabe& eingabe);

private:
    db::Database& db_;
    qint64 auftrag_;
    bool gefunden_ = false;
    QDate von_;
};

}  // namespace mivo::sales::followup
