#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::weekplan {

// A ticked row of the planning list as the run reads it.
struct MarkiertePosition {
    qint64 adtid = 0;
    qint64 plaid = 0;  // the planning row the list row shows; 0 without one
    double gesamt = 0;
    double vkpreis = 0;
    QString auftragpos;
};

struct PlanVorgabe {
    int kw = 0;
    int jahr = 0;
    qint64 fgrid = 0;
    bool automatisch = false;  // no questions; rows planned elsewhere are moved
};

struct PlanErgebnis {
    bool ausgefuehrt = false;  // false: refused or answered No, nothing written
    int eingeplant = 0;
    QString status;            // "<n> Aufträge in Woche<kw>/<jahr> eingeplant"
    std::vector<qint64> zeilen;  // the planning rows written, in list order
};

// The run `plan`: every ticked position into the week and group. The question about positions
// planned elsewhere comes once, before anything is written; the rows are then written in one
// transaction that holds the positions, so that two workstations planning the same position
// into the same week and group at once leave one row. A partly produced row is skipped with
// its message after the run.
PlanErgebnis einplanen(db::DataSession& session, const PlanVorgabe& vorgabe, const std::vector<MarkiertePosition>& markiert);

}  // namespace mivo::production::weekplan
