#pragma once

#include <QString>

namespace mivo::sales {

class SalesDocument;

// Leaving the customer lookup after a change (`vorher`: the customer before it): the new
// customer's values (`neue_adresse`), for orders and delivery notes with global setting
// "Offene Rechnungen anzeigen" "1" the customer's open invoices, then the important notes.
// Without the customer values the customer goes back to `vorher` with "<Funktion> nicht
// verfügbar"; false then.
bool kundeVerlassen(SalesDocument& doc, qint64 vorher);

// Leaving the VAT key after a change: the revenue account follows it (`erlöskonto_ermitteln`).
void ustVerlassen(SalesDocument& doc);

// A text button beside a header field: the memo editor on "auftrag.<feld>"; without one
// "Text bearbeiten nicht verfügbar". True when the editor ran (the form then activates again).
bool textBearbeiten(SalesDocument& doc, const QString& feld);

}  // namespace mivo::sales
