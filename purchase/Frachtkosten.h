#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// What the freight calculation of a purchase document found.
struct Frachtberechnung {
    bool eingetragen = false;  // the document's freight was written
    db::Decimal fracht;        // the freight written
    db::Decimal gewicht;       // kg of the positions
    QString plz;               // the postcode the rate was looked up for
    QString meldung;           // the outcome in words
};

// Whether a postcode lies in a range of the freight table. A bound compares with as many
// leading characters of the postcode as it has ("1" to "3" holds every postcode beginning with
// 1, 2 or 3); an empty bound is open.
bool plzImBereich(const QString& plz, const QString& von, const QString& bis);

// `frachtkosten(id, true)`: the freight `bes_nfracht` of the purchase document from its
// supplier's freight table (`frachtkosten`). The document and its positions are read from the
// session's buffers where it holds them (edits not yet stored count), else as stored.
// - Weight: Σ quantity × weight per unit over the positions not cancelled.
// - A goods value (after the document's discount) that reaches the supplier's free-shipping
//   threshold makes the freight 0.
// - Otherwise the rate of the delivery postcode (the recipient's, without one the own firm's):
//   among the supplier's rows whose postcode range holds it, the one with the smallest "Bis
//   Gewicht" not below the weight; a "Bis Gewicht" of 0 has no limit and serves last.
// The freight goes into the buffered document row (the form's save stores it), else into the
// stored row. Without supplier, rates or a fitting rate nothing is changed. With `mitMeldung`
// the outcome is shown.
Frachtberechnung frachtkosten(db::DataSession& session, qint64 besid, bool mitMeldung);

}  // namespace mivo::purchase
