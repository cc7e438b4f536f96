#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::postcosting {

// The family figures the sales document form hands its post-costing page once: the values
// (auf_nwertv) of the order's family by kind.
struct Familienwerte {
    qint64 auftrag = 0;             // the family's order; 0 when there is none
    db::Decimal rechnungen;         // invoices (13)
    db::Decimal gutschriften;       // credit notes (51)
    db::Decimal offeneLieferscheine;  // delivery notes (14) not marked done
    db::Decimal sumRg() const;      // invoices minus credit notes
};

// The family of the document's order: the document itself when it is an order, else the first
// order whose number is the document's project number. Down-payment invoices stay out when the
// global setting "ar_kumuliert" is "1" (they are summed in the final invoice).
Familienwerte familienwerte(db::DataSession& session, qint64 naufid);

}  // namespace mivo::sales::postcosting
