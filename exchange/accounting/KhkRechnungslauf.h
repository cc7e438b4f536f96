#pragma once

#include "exchange/accounting/KhkNachweis.h"
#include "exchange/accounting/KhkRechnungen.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

// One hand-over of outgoing invoices and credit notes to Sage KHK (button "OK").
struct KhkRechnungslaufAuftrag {
    std::vector<KhkRechnung> rechnungen;  // the list with the user's "Buchen" ticks
    bool nachweisDrucken = true;
    int monat = 0, jahr = 0;  // booking period of the proof
    QString programmordner;
    QDateTime jetzt;
};

// What the run needs of the screen: the error list and the report printer.
struct KhkRechnungslaufDienste {
    std::function<void(const std::vector<KhkFehler>&)> fehlerliste;
    KhkBerichtDrucker drucker;
};

struct KhkRechnungslaufErgebnis {
    bool schliessen = false;     // the form closes
    bool aktualisieren = false;  // the main list is queried again
    std::vector<qint64> gestempelt;
};

// The whole run under the tenant's hand-over lock. Nothing is stamped unless the bookings are
// written and, with a proof, the proof confirmed; stamps, journal rows and the counter are
// written together or not at all, and when they fail the run's booking lines are taken out of
// the file again.
KhkRechnungslaufErgebnis khkRechnungslauf(db::DataSession& session, const KhkRechnungslaufAuftrag& auftrag, const KhkRechnungslaufDienste& dienste);

}  // namespace mivo::exchange::accounting
