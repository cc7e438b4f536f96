#pragma once

#include "platform/db/Decimal.h"

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// One ticked row of the position picker `allepos`, in list order.
struct GewaehltePosition {
    qint64 position = 0;  // adt_nid of the source position
    qint64 beleg = 0;     // its document's auf_nid
    db::Decimal menge;    // "übern.Menge"
};

// The picker's copy options and the start arguments that reach the copies.
struct KopierOptionen {
    bool posnummern = false;   // "Positionsnummern beibehalten"
    bool posstruktur = false;  // "Struktur der Positionen beibehalten"
    bool gruppen = false;      // "Gruppen anlegen"
    int revision = 0;          // written into adt_nrev of every copy
    qint64 elternGruppe = 0;   // pog_npogid of the groups made
};

struct KopierErgebnis {
    bool ok = false;  // false: nothing copied; the reason was shown, the picker stays open
    std::vector<qint64> neuePositionen;
};

// "OK" of the position picker: copies the picked positions into the document `ziel`.
// The copies, their groups, links and the recomputed quantities of the sources are one
// transaction; a failure writes none of them (ok false, the message shown). The done questions
// about completed sources follow the commit. Rows of a source blocked by its prepayment (target
// a delivery note) are left out, and ok stays true.
KopierErgebnis positionenKopieren(db::Database& database, qint64 ziel, const std::vector<GewaehltePosition>& zeilen,
                                  const KopierOptionen& optionen);

}  // namespace mivo::sales::followup
