#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

// A worker's or machine's load on one day (the first grid of the day-plan entry).
struct Lastgitterzeile {
    qint64 ressource = 0;  // person or machine
    QString name;
    double kapazitaet = 0;  // hours
    double geplant = 0;     // hours
    double auslastung = 0;  // percent
    bool rot = false;       // planned hours above the capacity
    QString auslastungText() const;
    double restkapazitaet() const { return kapazitaet - geplant; }
};

// One day plan of one resource (the second grid).
struct Lastdetail {
    qint64 ressource = 0;
    qint64 tagid = 0;
    QString resource, auftragpos, arbeitsschritt, kunde, produkt, startzeit;
    double gesamtzeit = 0, vorgabezeit = 0;
    int sortierung = 0;
    QString belegtBis;  // machine view: the end of the machine's latest-starting plan
};

struct Tageslast {
    std::vector<Lastgitterzeile> zeilen;  // by person or machine id
    std::vector<Lastdetail> details;      // by sort position, order, position and name
    std::vector<Lastdetail> detailsVon(qint64 ressource) const;
};

// The setting `planung`: "1" per person, "2" per machine.
enum class Lastsicht { Personen, Maschinen };

// The day's load of the position day plans as the grids of the day-plan entry show it, built by
// the worker board's routine (lastAufbauen, Werkerlast.h): one rule for every load grid. With a
// plant (`werk` not 0) only orders filed in an order folder of that plant count.
Tageslast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk);

// The day's load of every worker planned on an order (day plans per project): `auftragpos`
// holds the order number, `produkt` its subject.
Tageslast projekttageslast(db::Database& db, const QDate& tag);

}  // namespace mivo::production::dayplan
