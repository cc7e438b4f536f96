#pragma once

#include <QString>
#include <vector>

namespace mivo::sales {

class SalesDocument;

// The commercial and technical contacts of a sales document and the customer's order number.

// One contact of the document's customer: its address and its display text of exactly 50
// characters. The commercial list names a contact whose salutation is "Firma" by its short
// name; the technical list always by salutation, first name and name.
struct Kontakt {
    qint64 id = 0;
    QString text;
};
std::vector<Kontakt> kontakte(SalesDocument& doc, bool kaufmaennisch);

// Leaving the commercial contact field: `auf_nadrid3` links the first contact whose display
// text equals the field's (both trimmed), else 0. When the user changed the text and neither
// the global nor the workstation setting "keinansprech" is "1", the contact's address is
// offered; on Yes the postal blocks follow it. True when they did.
bool kaufmKontaktVerlassen(SalesDocument& doc, bool geaendert);

// Leaving the technical contact field: `auf_nadrid4` as above, without a question.
void techKontaktVerlassen(SalesDocument& doc);

// Leaving the order-number field: the duplicate warnings (orders of the customer, and of every
// customer with "KeineDoppelteBestellnummerAdressuebergreifend"; never blocking), then the
// offer to write the number into every position, committed at once on Yes. True when the
// positions took it.
bool bestellnummerVerlassen(SalesDocument& doc, bool geaendert);

}  // namespace mivo::sales
