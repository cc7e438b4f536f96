#pragma once

#include "stock/StockContext.h"
#include "stock/receipt/Wareneingang.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::stock::receipt {

struct SpeicherOptionen {
    bool keineLagerbuchungen = false;  // "keine Lagerbuchungen"
    std::optional<QString> anhang;     // the attachment list after an archive tagging
};

struct SpeicherErgebnis {
    bool gespeichert = false;
    bool abgebrochen = false;  // "Nein" to the store-place question: nothing written
    QStringList abgelehnt;     // postings that did not go through, one line per position
    QString fehler;            // why nothing was written
};

// OK of the goods receipt, in one transaction under the lock of the document's positions:
// short quantities, partial deliveries (a cleared one deleted), position totals and prices,
// the link spread, the stock postings of every position whose deliveries changed (replacing
// its earlier postings, keyed by position, partial delivery and sales position, the part
// beyond the linked shares without sales position), the purchasing re-checks. A refused
// posting leaves the delivery recorded and is listed. Negative quantities and places that do
// not exist are refused before anything is written.
SpeicherErgebnis wareneingangSpeichern(StockContext& context, const EingangBeleg& beleg, EingangListe& liste,
                                       const SpeicherOptionen& optionen);

// The refusals as the user reads them after the save; empty when there are none.
QString abgelehntText(const QStringList& abgelehnt);

inline const QString kNegativeMenge = QStringLiteral("Negative Mengen sind im Wareneingang nicht zulässig");

}  // namespace mivo::stock::receipt
