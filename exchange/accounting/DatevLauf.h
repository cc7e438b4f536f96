#pragma once

#include "exchange/accounting/DatevEinstellungen.h"
#include "exchange/accounting/DatevUebergabe.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

class DatevSteuerung;

// One hand-over run of either dialog.
struct DatevLaufAuftrag {
    bool rechnungen = true;  // the invoice dialog; false: the payment dialog
    bool eingang = false;    // the supplier side: incoming invoices, supplier payments
    DatevEinstellungen einstellungen;  // with the run's "von Stelle" / "bis Stelle"
    std::vector<DatevEintrag> eintraege;  // the ticked rows
    DatevRechnungsoptionen rechnungsoptionen;
    DatevZahlungsoptionen zahlungsoptionen;
    QString programmordner;  // where the tagged files and the folder "datevsich" lie
    QDateTime jetzt;         // the stamp and the backup names
};

struct DatevLaufErgebnis {
    bool fertig = false;   // true: the dialog closes
    int gestempelt = 0;
    QStringList dateien;   // backup copies made
};

// Messages and questions through the message service; stamps only after the control reported
// success for the booking file, all in one transaction; nothing stamped after any stop.
DatevLaufErgebnis datevLauf(db::DataSession& session, DatevSteuerung& steuerung, const DatevLaufAuftrag& auftrag);

}  // namespace mivo::exchange::accounting
