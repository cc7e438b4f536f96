#pragma once

#include "sales/receivables/Zahlungseinstellungen.h"
#include "sales/receivables/Zuordnung.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// The payment row as the booking reads it.
struct Zahlungsdaten {
    qint64 zahId = 0;
    QDate datum;         // zah_ddatum: dates every booking
    qint64 zahler = 0;   // zah_nadrid
    QString zahlerName;  // what "Kunde" shows
    QString text;        // zah_ctext
};

struct Buchungsergebnis {
    bool gebucht = false;
    qint64 naufid = 0;  // zah_naufid: the single ticked document, else 0
};

// OK's booking of a payment: the allocation with K for every row, the difference and
// wrong-customer messages, then in one transaction the old bookings and links removed, the
// "ZA", "SK" and "SA" rows of every ticked row (reusing the row of the same payment, document and
// kind), the open amounts and paid flags and, on Yes to the question on open remainders, the
// write-off rows "BU" with the open amounts recomputed after them; the paid message follows the
// commit. The question is asked with no transaction open (the pass that found the remainders is
// rolled back and run again with the answer), unless the caller holds one. A payment handed to
// accounting is refused with a message and nothing changes; any failure rolls everything back.
Buchungsergebnis zahlungBuchen(db::DataSession& session, Zuordnung& zuordnung, const Zahlungsdaten& zahlung,
                               const Zahlungseinstellungen& einstellungen);

}  // namespace mivo::sales
