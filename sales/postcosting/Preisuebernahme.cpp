/*
 * Prices positions by driving the page's own computation: choose a row, recompute, divide the
 * total by the quantity, write and commit the price. The run changes the chosen row of the shared
 * Nachkalkulation, so it notes the row first and restores it with a final recomputation.
 */
#include "sales/postcosting/Preisuebernahme.h"

#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/postcosting/Nachkalkulation.h"
#include "schema/Fields.h"

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
namespace P = mivo::fields::auftragdetail;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }

// Every position row of the order, cancelled ones too.
int positionszeilen(db::DataSession& session, qint64 naufid) {
    db::Database& d = session.database();
    // Cancelled rows count here but are absent from the position list, so this number and the
    // list's length can differ.
    return d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::kTable, P::adt_naufid) + d.falseLiteral(),
                    {naufid})
        .toInt();
}

// The position shown gets gesamt2 ÷ its quantity; false when its commit failed.
bool preisSetzen(Nachkalkulation& nk, const Decimal& gesamt2, int& gesetzt) {
    // No open row or a quantity of 0 means nothing to price, which returns true so that the run
    // goes on with the next position.
    db::Cursor* p = nk.position();
    if (!p)
        return true;
    const Decimal menge = p->value(n(P::adt_nmenge)).toDecimal();
    if (menge.isZero())
        return true;
    // A total of 600 for quantity 4 gives 150.00.
    const Decimal preis = runden(div(gesamt2, menge), 2);
    p->setValue(n(P::adt_nvko), db::Value(preis));
    p->setValue(n(P::adt_nvk), db::Value(preis));
    // Only a cursor with a table behind it is committed, and only its current row.
    if (p->table()) {
        const db::CommitResult r = nk.session().commit(*p, db::CommitScope::CurrentRow);
        if (!r) {
            frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, QStringLiteral("Nachkalkulation"));
            return false;
        }
    }
    ++gesetzt;
    return true;
}
}  // namespace

int preisUebernehmen(Nachkalkulation& nk, const PreisHost& host) {
    if (!nk.hatPositionsliste())
        return 0;
    if (host.preiseGeaendert)
        host.preiseGeaendert();
    if (host.warten)
        host.warten(QStringLiteral("Bitte warten"));
    const int vorher = nk.gewaehlt();
    const int zeilen = int(nk.positionen().size());
    const bool einePosition = positionszeilen(nk.session(), nk.naufid()) == 1;
    int gesetzt = 0;
    bool ok = true;
    for (int i = 1; i < zeilen && ok; ++i) {
        nk.waehlen(i);
        // With one position the whole order's figures give its price below.
        if (einePosition || !nk.aktualisieren())
            continue;
        ok = preisSetzen(nk, nk.zahlen().gesamt2, gesetzt);
    }
    // Two rows are "*Alle*" and the one position. If the only position is cancelled, the list has
    // just one row and nothing is priced.
    if (ok && einePosition && zeilen == 2) {
        nk.waehlen(0);
        if (nk.aktualisieren()) {
            // The whole order's figures, priced onto its one position.
            const Decimal gesamt2 = nk.zahlen().gesamt2;
            // preisSetzen writes to the position shown, so row 1 must be chosen before the call,
            // while the total still comes from row 0.
            nk.waehlen(1);
            preisSetzen(nk, gesamt2, gesetzt);
        }
    }
    nk.waehlen(vorher);
    // Runs after a failed commit too, so the figures match the restored row before the host
    // refreshes its totals.
    nk.aktualisieren();
    if (host.awert)
        host.awert();
    if (host.warten)
        host.warten({});
    return gesetzt;
}

}  // namespace mivo::sales::postcosting
