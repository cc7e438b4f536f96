#pragma once

#include "platform/report/Rows.h"
#include "sales/postcosting/Nachkalkergebnis.h"

#include <QString>
#include <QStringList>
#include <vector>

// The cost-line details of a post-costing without widgets: the tree by supplier and kind of
// entry with the supplier sums, the sums per kind of entry (`cursum2`), the grand total, and
// the lines as a report or export list.
namespace mivo::production::costing {

namespace nk = mivo::sales::postcosting;
using db::Decimal;

// One node of the tree in walking order: 0 supplier, 1 kind of entry, 2 a line. A node's text
// splits into the tree's columns at each ";"; a supplier's sum stands in the column of `wert`.
struct Detailknoten {
    int ebene = 0;
    QString text;
    int zeile = -1;  // the line's index, -1 for the group nodes
};
std::vector<Detailknoten> detailbaum(const std::vector<nk::Kostenzeile>& zeilen);

// The captions of the tree's columns: the fields from `nr` to `nid2`.
QStringList detailspalten();

struct Vorgangssumme {
    QString vorgang;
    Decimal summe;
};
// One row per distinct kind of entry (trimmed), in German order.
std::vector<Vorgangssumme> vorgangssummen(const std::vector<nk::Kostenzeile>& zeilen);
Decimal gesamtwert(const std::vector<nk::Kostenzeile>& zeilen);

// The lines with every field in cursor order (`kalkdetails`), or without the last two
// (`ntyp2`, `nid2`) for the export.
report::Rows kostenzeilenliste(const std::vector<nk::Kostenzeile>& zeilen, bool fuerExport);

// The form a double click opens for the line, by `art`: 1 the purchase position (`position2`
// with `nid2`), 2 the incoming invoice (`eingangsrg` with `nid`), 3 the article (`artikel` with
// `nid`). Empty when the line names no source.
struct Quelle {
    QString form;
    qint64 id = 0;
};
Quelle quelleDerZeile(const nk::Kostenzeile& zeile);

}  // namespace mivo::production::costing
