#pragma once

#include "time/devices/TerminalDevice.h"

#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::devices {

// What goes to one terminal, read from the tenant: the terminal, every person shown in time
// recording with their badges, and the access models of that terminal (or of none).
std::vector<Terminaldaten> terminaldatenLesen(db::DataSession& session);

struct Abgleichbericht {
    int terminals = 0;   // terminals that took their data
    int gebucht = 0;     // stamps booked
    QStringList fehler;  // German, one per refused terminal or stamp
    bool nichtVerfuegbar = false;  // the device link refused as not available
};

// `datafox`: every terminal in turn gets its data, then hands its stamps, which are booked as
// come or go. A terminal that refuses is skipped (its stamps stay on it); when the link itself
// is missing nothing is sent and nothing written.
Abgleichbericht terminalsAbgleichen(db::DataSession& session, TerminalDevice& geraet);

}  // namespace mivo::time::devices
