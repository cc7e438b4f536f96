#pragma once

#include "stock/StockContext.h"
#include "purchase/receipt/Wareneingang.h"

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace mivo::purchase::receipt {

struct SpeicherOptionen {
    bool keineLagerbuchungen = false;  // "keine Lagerbuchungen"
    std::optional<QString> anhang;     // the attachment list after an archive tagging
};

struct SpeicherErgebnis {
    bool gespeichert = false;
    bool abgebrochen = false;  // "Nein" to the store-place or the over-delivery question: nothing written
    bool neuGelesen = false;   // the list was read again: it shows what another workstation stored
    QStringList abgelehnt;     // postings that did not go through, one line per position
    QString fehler;            // why nothing was written
};

// OK of the goods receipt, in one transaction under the holds of the document's positions and
// their partial deliveries (`lieferungenHalten`): short quantities, partial deliveries (a
// cleared one deleted), position totals and prices, the link spread, the stock postings of the
// rows whose quantity changed (each replacing the earlier postings of its partial delivery,
// keyed by position, partial delivery and sales position, the part beyond the linked shares
// without sales position; an unchanged delivery keeps its postings), the purchasing re-checks.
// A refused posting leaves the delivery recorded and is listed. Negative quantities and places
// that do not exist are refused before anything is written.
// What another workstation stored since the list was built is read under the holds: a stored
// delivery it changed that this list changes too writes nothing, the user is told and the list
// is read again; a row this list leaves alone is not written over; a new delivery beside one
// stored meanwhile that delivers more than ordered asks first (outside the transaction; "Ja"
// saves again).
SpeicherErgebnis wareneingangSpeichern(stock::StockContext& context, const EingangBeleg& beleg, EingangListe& liste,
                                       const SpeicherOptionen& optionen);

// A partial delivery as stored.
struct GespeicherteLieferung {
    qint64 bdtid = 0;
    db::Decimal menge, reklamiert;
};
// Holds the rows of the positions and of their partial deliveries until the open transaction
// ends (FOR UPDATE on PostgreSQL; SQLite's write transaction holds the file), so that another
// workstation saving a receipt of the same positions waits; returns the partial deliveries as
// held, by id.
std::map<qint64, GespeicherteLieferung> lieferungenHalten(db::Database& database, const std::vector<qint64>& bdtids);

// The refusals as the user reads them after the save; empty when there are none.
QString abgelehntText(const QStringList& abgelehnt);

inline const QString kNegativeMenge = QStringLiteral("Negative Mengen sind im Wareneingang nicht zulässig");

}  // namespace mivo::purchase::receipt
