#pragma once

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

struct Zusammenfassung {
    qint64 rechnung = 0;  // the invoice made, 0: none
    int uebernommen = 0;  // delivery notes taken into it
};

// One invoice of several delivery notes of one customer: the oldest note becomes a new invoice
// with all its open positions, each further one is taken into that invoice, every step a
// take-over of its own. Refused before anything is written when an entry is no delivery note or
// the notes belong to different customers; a step that fails stops the rest and says how far
// it came.
Zusammenfassung lieferscheineZusammenfassen(db::Database& database, std::vector<qint64> lieferscheine);

}  // namespace mivo::sales::followup
