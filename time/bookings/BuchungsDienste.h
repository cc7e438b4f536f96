#pragma once

#include "time/bookings/Laufbericht.h"

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// The booking runs as later callers reach them (the day form's buttons, the batch correction
// of day records, the stamp-time report): filled by registerBookingServices().
struct BuchungsDienste {
    // `zeitchecken(naziid, lnowaitwindow)`.
    std::function<Laufbericht(db::DataSession&, qint64 tagId, bool ohneWartemeldung)> zeitchecken;
    // `ZeitenBuchen(person, day id, ...)`: the flags change nothing and are not passed.
    std::function<bool(db::DataSession&, qint64 person, qint64 tagId, QString* fehler)> zeitenBuchen;
    std::function<Laufbericht(db::DataSession&)> korrFehl;
    std::function<Laufbericht(db::DataSession&, qint64 tagId)> repAzi;
};

void setBuchungsDienste(BuchungsDienste dienste);
const BuchungsDienste& buchungsDienste();

// Fills the registry above.
void registerBookingServices();

}  // namespace mivo::time::bookings
