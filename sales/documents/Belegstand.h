#pragma once

#include "platform/db/Decimal.h"

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// The delivered and invoiced state of a document's header: 0 nothing, 1 part, 2 all.
// auf_nls of an order counts its positions that are neither cancelled nor internal; auf_nreg of
// an order or delivery note those that are also charged (not adt_lober). 2 when none of them
// has less than its quantity, 1 when any has more than 0, else 0; no such position gives 0.
// auf_lls and auf_lreg are true exactly at 2.
struct StandPosition {
    db::Decimal menge, erreicht;  // quantity, and the delivered or invoiced quantity
};
int fortschritt(const std::vector<StandPosition>& positionen);

// Recomputes the four fields of the documents from their stored positions and writes those
// that differ through the session (inside the caller's transaction when one is open). Other
// kinds than orders and delivery notes are left alone. Returns the documents written.
int belegstandAktualisieren(db::DataSession& session, const std::vector<qint64>& belege);

}  // namespace mivo::sales
