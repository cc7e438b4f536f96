/*
 * Adds, removes and lists the links between storage places in a buffered cursor. Rows are
 * addressed by cursor position, and every function skips rows that are not visible, so a removed
 * link no longer counts as a duplicate.
 */
#include "stock/inventory/Unterplaetze.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::stock::inventory {

namespace F = mivo::fields;
namespace U = F::lagerpl2;
namespace P = F::lagerplatz;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Only the target is compared, not `platz`, so the cursor has to hold the links of one place. An
// empty result means the link was added.
QString unterplatzHinzufuegen(db::Cursor& links, qint64 platz, qint64 gewaehlt) {
    const int ziel = links.fieldIndex(n(U::la2_nlagid2));
    for (int r = 0; r < links.rowCount(); ++r)
        if (links.isVisible(r) && links.value(r, ziel).toInt() == gewaehlt)
            return kBereitsZugeordnet;
    links.append();
    links.setValue(n(U::la2_nlagid), db::Value(platz));
    links.setValue(n(U::la2_nlagid2), db::Value(gewaehlt));
    return {};
}

// An invalid or hidden row is ignored.
void unterplatzEntfernen(db::Cursor& links, int zeile) {
    if (zeile < 0 || zeile >= links.rowCount() || !links.isVisible(zeile))
        return;
    links.go(zeile);
    links.markDeleted();
}

std::vector<Unterplatz> unterplaetze(db::Database& db, const db::Cursor& links) {
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::lpl_cbez, P::kTable, P::lpl_nid);
    const int ziel = links.fieldIndex(n(U::la2_nlagid2));
    std::vector<Unterplatz> out;
    // `r` is stored with the name because skipped rows make list index and cursor row differ.
    for (int r = 0; r < links.rowCount(); ++r)
        if (links.isVisible(r))
            out.push_back({r, db.scalar(sql, {links.value(r, ziel).toInt()}).toString().trimmed()});
    return out;
}

}  // namespace mivo::stock::inventory
