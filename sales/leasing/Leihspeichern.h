#pragma once

#include <QString>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::leasing {

// `speichern`: the sales document's save. The first save draws the final number inside the
// save's transaction, past numbers other documents of the kind hold by then; later saves keep it.
// Every buffer of the session goes in the same commit. False (told) when nothing was stored.
bool leihSpeichern(SalesDocument& doc);

// OK's part before closing: the attachment mark, then the save. Without a VAT rate: "Bitte
// geben Sie einen UST-Satz an", nothing stored, false.
bool leihOk(SalesDocument& doc);

// "Nr." left: a number any other document (of any kind) has is refused with "Nr. bereits
// vegeben"; false then.
bool nummerFrei(SalesDocument& doc, const QString& nummer);

// Typing into "Nr.": the first save keeps the typed number.
void nummerGetippt(SalesDocument& doc);

// The number box is open to typing: user 1 (the administrator) or global setting "Auftragnr"
// "1", and never while the document is settled.
bool nummerEditierbar(SalesDocument& doc);

}  // namespace mivo::sales::leasing
