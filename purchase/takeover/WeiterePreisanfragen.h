#pragma once

#include "purchase/takeover/Lieferantenliste.h"

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::takeover {

// The suppliers offered for further price requests of the stored request `besid`: those of the
// price rows of its positions' articles that have no document of its number yet (any kind), by
// short name; empty for every other kind.
std::vector<Lieferantenzeile> weitereLieferanten(db::Database& db, qint64 besid);

struct WeitereDialoge {
    // The supplier picker `lieferanten` over the offered rows: the ticked ones; none on cancel.
    std::function<std::optional<std::vector<qint64>>(const QString& text, const std::vector<Lieferantenzeile>& zeilen)> lieferanten;
    // Whether the caller can delete a request without supplier afterwards; when not, the
    // question is not asked.
    bool loeschenAnbieten = true;
};

struct WeitereErgebnis {
    std::vector<qint64> neu;       // the requests made, in list order
    bool vorlageLoeschen = false;  // the request has no supplier and the user wants it deleted
};

// `mehrerelieferanten`: copies the stored price request for every supplier ticked in the
// picker: same number, the supplier's address block, shipping, delivery and payment terms and
// currency, its article numbers on the positions, the links and the folder rows of type 19. A
// blocked supplier is asked about, a missing one named and passed over. All copies go in one
// transaction. Every other kind: nothing, none asked. Afterwards a request without supplier asks
// "Möchte Sie die aktuelle Preisanfrage löschen?"; the caller marks it deleted in its buffer.
WeitereErgebnis mehrereLieferanten(db::Database& db, qint64 besid, const WeitereDialoge& dialoge);

}  // namespace mivo::purchase::takeover
