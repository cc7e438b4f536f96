#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::weekplan {

// One row of the production status `fertigung` (cursor `curplanung`).
struct Standzeile {
    QString pos, mitarbeiter, arbeitsschritt, status, arbeitsplatz, bemerkung;
    double gefertigt = 0;  // shown quantity
    double tagIst = 0;     // tag_nist
    double sollzeit = 0;   // tag_nsoll2, minutes per worker
    double istzeit = 0;    // booked hours
    QDateTime beginn, ende;
    qint64 tagid = 0, adtid = 0, perid = 0, kosid = 0, aufid = 0;
    int art = 0;
};

struct Fertigungsstand {
    std::vector<Standzeile> zeilen;
    std::optional<double> gesamtzeit;  // hours; none without rows
};

// The bookings of kinds 0 to 6 on the position's day plans (only `tagid`'s with one): with
// `einzeln` false ("Neue Funktion in fertigung" "0") one row per day plan and kind from the
// attendance copies, by worker and step, the quantity on the "Beendet" row alone; with `einzeln`
// one row per booking, the newest first. None, with the notice shown, when the position or its
// order is missing.
std::optional<Fertigungsstand> fertigungsstand(db::Database& db, qint64 adtid, qint64 tagid, bool einzeln);

}  // namespace mivo::production::weekplan
