#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

class Tageskapazitaet;

// The board's views: the load per worker or per machine (the workstation setting `planung`).
enum class Lastansicht { Person = 1, Maschine = 2 };

// One row of `curtag`: a day plan and one of its workers (person view) or its machine.
struct Lastzeile {
    qint64 tagid = 0;
    qint64 wer = 0;      // person or machine
    QString name;        // "Nachname, Vorname" or the machine's name
    double kapazitaet = 0, geplant = 0, rest = 0;
    QString auslastung;  // "  112.50 %"
    QString auftragpos, arbeitsschritt, kunde, produkt, startzeit;
    QString belegtBis;   // machine view: latest start plus its minutes, "hh:mm"
    double gesamtzeit = 0, vorgabezeit = 0;
    int sortierung = 0;
};

// One row of `curtag1`: a worker or machine with the day's capacity and plan.
struct Lastsumme {
    qint64 wer = 0;
    QString name;
    double kapazitaet = 0, geplant = 0, rest = 0;
    double prozent = 0;  // the load
    QString auslastung;  // the load as text
    QString belegtBis;
    bool rot = false;  // planned above capacity
};

struct Werkerlast {
    Lastansicht ansicht = Lastansicht::Person;
    std::vector<Lastzeile> zeilen;  // by sort number, order, position, name
    std::vector<Lastsumme> summe;   // by person or machine id
    // `curtag2`: the rows of one worker or machine, by sort number.
    std::vector<Lastzeile> details(qint64 wer) const;
};

// "  112.50 %": the load right-aligned in four integer places with two decimals.
QString auslastungText(double prozent);
// The end of a start time plus minutes on a 24-hour clock, "" for no time.
QString uhrzeitPlus(const QString& start, double minuten);

// Which day plans make a load: those of positions (the worker board, the day-plan entry) or
// those planned per order (the day plans per project; `auftragpos` holds the order number,
// `produkt` its subject).
enum class Lastquelle { Positionen, Auftraege };

// The load of a day, the one rule of every load grid: every day plan of the date whose position
// and order exist (or, per order, whose order exists); with a business unit (`werid` not 0) only
// those whose order lies in an order folder of that unit, each once. A worker's capacity is his
// model's hours less his absence, a machine's its model's hours; with capacity 0 nothing counts
// as planned.
Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid, Tageskapazitaet& kapazitaet,
                        Lastquelle quelle = Lastquelle::Positionen);
Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid,
                        Lastquelle quelle = Lastquelle::Positionen);

}  // namespace mivo::production::dayplan
