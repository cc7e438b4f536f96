#pragma once

#include "sales/shipping/Versandart.h"

#include <QString>
#include <QUrl>

namespace mivo::sales {
class SalesDocument;
}

// The rules of the conditions page beside the discounts: payment terms, currency factor and the
// tracking link. Everything is written into the document's buffer and saved with it.
namespace mivo::sales::panels {

// The payment term chosen in the lookup (`auf_nskonid`): its tiers, days and text into the
// document, then the text in the document language where the term has one. A term that is
// gone gives zero tiers and days and an empty text.
void zahlungszielUebernehmen(SalesDocument& doc);

// A payment term picked with the picker button: the same values, the term's own text, and the
// document's link `auf_nskonid` follows the term the values came from.
void zahlungszielGewaehlt(SalesDocument& doc, qint64 skoid);

// The currency chosen in the lookup (`auf_nwaeid`): "Faktor" takes the currency's factor.
// False when the currency is unknown (the factor stays).
bool waehrungUebernehmen(SalesDocument& doc);

// The tracking-link template of the document's shipping method; empty without one.
QString trackingVorlage(SalesDocument& doc);
// The button is usable when the document has a tracking number and its method a template.
bool trackingMoeglich(SalesDocument& doc);
using versandart::trackingAdresse;
// Opens the document's tracking link in the browser. False when there is nothing to open
// or the browser could not be started.
bool sendungVerfolgen(SalesDocument& doc);

// "Überwiesen" is offered on orders only.
bool ueberwiesenSichtbar(int belegart);

}  // namespace mivo::sales::panels
