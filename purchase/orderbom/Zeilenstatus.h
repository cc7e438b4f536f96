#pragma once

#include "purchase/orderbom/Raster.h"

#include <QSqlQuery>
#include <QVariantList>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::orderbom {

// One purchase document as a line sees it, with the quantities of the source that links them.
struct Beleglage {
    qint64 id = 0;
    bool erledigt = false, bestellt = false, bearbeitet = false;
    int art = 0;  // bes_nstatus
    db::Decimal bestellt_menge, geliefert, reklamiert;
    auto operator<=>(const Beleglage&) const = default;
};

// The state of one column over the documents of one kind: "BS"/"PA" decide by the ordered
// flag and the quantities, "MB" by the processed and the done flag.
Zustand spaltenzustand(const std::vector<Beleglage>& belege, bool materialanforderung);

// `bestell_status`: the states "MB", "PA", "BS", "BA", "BF" of the rows with documents, and
// the dates of a linked purchase order; a burn position that no longer exists is cleared in
// the row (not in the line).
void bestellStatus(db::Database& db, qint64 kopfId, std::vector<Rasterzeile>& zeilen);

// `fertig_status`: the production state of every row and its finished flag.
void fertigStatus(db::Database& db, qint64 kopfId, std::vector<Rasterzeile>& zeilen);

// Runs `sql` (with "%1" standing for a list of placeholders) over the ids in slices, the
// leading parameters first, and hands every result row on.
void ueberIds(db::Database& db, const QString& sql, const QVariantList& vorne, const std::vector<qint64>& ids,
              const std::function<void(const QSqlQuery&)>& zeile);

}  // namespace mivo::purchase::orderbom
