#pragma once

#include "purchase/orderbom/Belegerstellung.h"
#include "purchase/orderbom/Disposition.h"

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::bomlists {

// Which lines a kind offers: F and R for material inquiries and requests, S for burn documents;
// requests and burn orders leave out lines already burnt.
bool angeboten(int nstatus, const QString& dispo, bool gebrannt);

// `matanf(nstatus)` over the order bills of material marked in the list: the lines of all of
// them in one pick list, then one material inquiry or request (no supplier, the order numbers
// joined by ";") or one burn request or order copied from the single order, with a position
// per chosen line and the links back, in one transaction; then the "Neu sind:" notice. A bill
// quantity of 0 counts as one assembly. Nullopt when nothing was made (several orders for a
// burn kind: "... können nur für einen Auftrag erstellt werden!"; nothing offered; a dialog
// cancelled; a failed save, shown, nothing left behind).
std::optional<orderbom::Erstellt> matanf(db::Database& db, int nstatus, const std::vector<qint64>& kopfIds,
                                         const orderbom::Erstelldialoge& dialoge, const std::vector<orderbom::Dispocode>& codes);

}  // namespace mivo::purchase::bomlists
