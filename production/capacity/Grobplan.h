#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::capacity {

// A marked row of the list of capacity reservations, as the list shows it.
struct MarkierteReservierung {
    qint64 id = 0;     // interne_id
    qint64 kgrid = 0;  // interne_kgrid
    qint64 aufid = 0;  // interne_aufid
    int kw = 0;        // krs_nkw
    int jahr = 0;      // krs_njahr
};

struct GrobplanVorgabe {
    int kw = 0;
    int jahr = 0;
    bool alleGruppen = true;  // "Alle Kapazitätsgruppen verschieben"
    bool folgewochen = true;  // "Folgewochen auch anpassen"
};

struct GrobplanErgebnis {
    bool ok = false;
    int umgeplant = 0;
    QString status;  // "<n> Datensätze umgeplant"
    QString fehler;
};

inline const char* const kUngueltigeWoche = "ungültige KW";

// `grobplan`: moves the marked reservations to the week, in list order. Without "Alle
// Kapazitätsgruppen verschieben" the marked reservation moves; with it alone every reservation
// of the order in the row's week moves. "Folgewochen auch anpassen" moves the order's
// reservations from the row's week on (only of the row's group unless all groups) by the
// shift from the row's week to the target, into the ISO week and week-year that many weeks
// later; those already in the target week stay. A reservation moves at most once per run.
// A move into a week in which the order holds a reservation of the same group adds the
// minutes to that one. The whole run is one transaction: all of it or nothing.
GrobplanErgebnis grobplan(db::DataSession& session, const GrobplanVorgabe& vorgabe, const std::vector<MarkierteReservierung>& markiert);

// The number of weeks from the Monday of one ISO week to that of another (negative backwards).
int wochenAbstand(int vonKw, int vonJahr, int nachKw, int nachJahr);

}  // namespace mivo::production::capacity
