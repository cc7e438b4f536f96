#pragma once

#include <QString>

namespace mivo::sales {

class SalesDocument;

inline const char* const kKeineVersandart = "Keine Versandart hinterlegt";
inline const char* const kKeineTransportkosten = "Keine Transportkosten hinterlegt";
inline const char* const kKeineAngabe = "Bitte Postleitzahl und Land angeben";

// The postcode and country proposed for the transport: from a delivery block the leading
// digits of its last line that begins with four digits and "D"; without a block the customer's
// postcode and country ("D" when empty); without a customer nothing.
struct Transportziel {
    QString plz, land;
};
Transportziel transportzielVorschlag(SalesDocument& doc);

// "Frachkosten berechnen": the shipping method's price for the confirmed postcode and country
// at the header's total weight becomes `auf_ntk` and is spread by weight. Every refusal is told
// with title "Fehler" and changes nothing; a cancelled dialog changes nothing either. The
// confirmation comes from `BelegformDienste::inputtransport`. True when the costs were set.
bool frachtkostenBerechnen(SalesDocument& doc);

}  // namespace mivo::sales
