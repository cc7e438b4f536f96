#pragma once

#include "production/weekplan/Einplanen.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::dayplan {

class Tageskapazitaet;

// What the board's OK reads of its controls.
struct Boardwahl {
    QDate datum;
    std::vector<qint64> werker;  // the ticked workers in tree order
    qint64 maschine = 0;
    qint64 fgrid = 0;
};

// A ticked position of the positions list.
struct BoardPosition {
    weekplan::MarkiertePosition position;  // adtid, the list's week plan, quantity, price
    qint64 fgrid = 0;                      // `interne_fgrid`
    std::optional<double> sollMenge;       // null while the position has no week plan
    std::optional<double> gesamtzeit;
};

// A ticked work-step row of the positions list's detail list.
struct BoardSchritt {
    qint64 tagid = 0;  // the work step's day plan; 0 without one
    qint64 adtid = 0, fgrid = 0, arbid = 0, plaid = 0, solid = 0;
    double menge = 0, te = 0, tr = 0;
};

struct Zuweisungsergebnis {
    bool ausgefuehrt = false;  // false: nothing written
    bool offenLassen = false;  // the board stays open (too many workers)
    std::vector<qint64> tagplaene;  // the day plans written, in order
    bool ueberschritten = false;    // a remainder fell below zero
};

// The per-worker rule: the day plan's target less what the other day plans of its target time
// (without one: of its position) already hold, divided by `teiler` (0: not divided), not below
// 0, capped by the first worker's (and machine's) capacity on the date. Reads inside the caller's
// transaction, so that day plans written earlier in the run count.
double sollProWerker(db::DataSession& session, Tageskapazitaet& kapazitaet, qint64 tagid, qint64 adtid, qint64 solid, double soll,
                     int teiler, qint64 ersterWerker, qint64 maschine, const QDate& tag, bool& ueberschritten);

// OK on the day-plan list: the ticked day plans get the date, the workers (at most four), the
// machine and group where chosen and their per-worker minutes, all in one transaction. A day
// plan that is gone is named and nothing is written.
Zuweisungsergebnis tagplaeneZuweisen(db::DataSession& session, const Boardwahl& wahl, const std::vector<qint64>& markiert);

// OK on the positions list: the positions planned into the date's week (the week planning's own
// run), then their day plans, groups of four workers each, and the positions' and orders' dates,
// in one transaction.
Zuweisungsergebnis positionenZuweisen(db::DataSession& session, const Boardwahl& wahl, const std::vector<BoardPosition>& positionen,
                                      const std::vector<BoardSchritt>& schritte);

}  // namespace mivo::production::dayplan
