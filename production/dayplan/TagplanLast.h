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
    QString belegtBis;  // machine view: the machine's latest start plus this plan's minutes
};

struct Tageslast {
    std::vector<Lastgitterzeile> zeilen;
    std::vector<Lastdetail> details;  // by sort position, order, position and name
    std::vector<Lastdetail> detailsVon(qint64 ressource) const;
};

// The setting `planung`: "1" per person, "2" per machine.
enum class Lastsicht { Personen, Maschinen };

// The day's load of the position day plans whose order is filed in an order folder of the
// plant `werk` (0: any plant); with `toblin` the plant restricts only when one is current, and
// the machine view takes only orders with an address. Each day plan counts once per resource.
Tageslast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk, bool toblin);

// The day's load of every worker planned on an order (day plans per project): `auftragpos`
// holds the order number, `produkt` its subject.
Tageslast projekttageslast(db::Database& db, const QDate& tag);

// A worker's capacity on a day in hours: the model's hours less the absence.
double werkerKapazitaet(db::Database& db, qint64 person, const QDate& tag);

}  // namespace mivo::production::dayplan
