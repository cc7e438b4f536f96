#pragma once

#include "production/machinelink/MachineLink.h"

#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::machinelink {

// The production orders not cancelled (their own kind, or orders with the production flag), by
// number.
std::vector<Maschinenauftrag> offeneFertigungsauftraege(db::DataSession& session);
// The orders of these ids in the order given, unknown ids left out.
std::vector<Maschinenauftrag> auftraegeMitIds(db::DataSession& session, const std::vector<qint64>& ids);

struct Uebergabe {
    bool ok = false;
    QString meldung;  // German, for the message box
};
// Hands the orders to the link; nothing goes over when the list is empty or the link missing.
Uebergabe uebergeben(MachineLink& link, Schnittstelle ziel, const std::vector<Maschinenauftrag>& auftraege);

struct Maschinendatenbericht {
    bool nichtVerfuegbar = false;
    int gebucht = 0;
    QStringList fehler;
};
// `autopmcimportcontrol`: the machine's stamps booked as come or go.
Maschinendatenbericht maschinendatenImportieren(db::DataSession& session, MachineLink& link);

}  // namespace mivo::production::machinelink
