#pragma once

#include "time/bookings/Laufbericht.h"

#include <QDateTime>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// One finished work step as the split sees it.
struct Teilbuchung {
    qint64 id = 0;
    QDateTime beginn, ende;
    double stunden = 0;  // net hours (recomputed from the times when they are set)
    double menge = 1;
    double pauseImFenster = 0;  // set by the caller: breaks inside the group's window
};

// A connected group of overlapping bookings: each shares the elapsed window.
struct Gruppe {
    QDateTime beginn, ende;
    std::vector<int> glieder;  // indexes into the bookings given, ascending id
};

// Two bookings are parallel when they overlap by at least one minute; touching is not.
bool ueberlappen(const Teilbuchung& a, const Teilbuchung& b);
// Groups of bookings joined by chains of overlaps (a booking overlapping nothing is in none).
// Bookings without both times, or with begin equal to end, are nobody's partner.
std::vector<Gruppe> gruppen(const std::vector<Teilbuchung>& buchungen);
// The split factor of one member, 4 decimals: by hours the window hours over the group's
// hours, never above 1 (parallel work never earns more than the time elapsed); by quantity
// the member's share of the group's quantity.
double faktor(const std::vector<Teilbuchung>& buchungen, const Gruppe& g, int glied, double fensterStunden,
              bool nachMenge);

// `zeitchecken(naziid, lnowaitwindow)`: shares the overlapping finished bookings of the day
// record among their common window and commits each changed booking at once. A booking that
// no longer overlaps anything gets its undistributed hours back. Result false when the day id
// is 0 or the split is switched off (`zeit_parallel` "1").
Laufbericht zeitchecken(db::DataSession& session, qint64 tagId, bool ohneWartemeldung);

}  // namespace mivo::time::bookings
