#pragma once

#include <QString>

namespace mivo::sales {

class SalesDocument;

// The delivery address of a sales document and the customer's extra delivery addresses
// (`lieferans`), and a new customer made from the document. The delivery block `auf_mans` is
// written into the document's buffer only; a `lieferans` row is committed at once in a session
// of its own, so it stays when the document is cancelled.

// The customer's extra delivery addresses into `doc.lieferadressen` (each address once, in the
// order assigned; live rows of live addresses). Empty: the chooser is hidden and unrestricted.
void lieferadressenLesen(SalesDocument& doc);

// The chooser was left with another address: its postal block becomes the delivery block.
// False when nothing was taken (no address, or its country code is unknown: told).
bool lieferanschriftGewaehlt(SalesDocument& doc, qint64 adresse);

// "Neue Lieferanschrift dem Kunden hinzufügen": an address picked in the navigator is assigned
// to the customer (one committed `lieferans` row), the chooser's addresses are read again and
// the address's postal block becomes the delivery block. The picked address, 0 when none.
qint64 lieferanschriftHinzufuegen(SalesDocument& doc);

// "Lieferanschrift": the stored postal block (kind 0) of an address picked in the navigator,
// or an empty text when it has none, becomes the delivery block. False when nothing was picked.
bool lieferanschriftAusAdresse(SalesDocument& doc);

// "neuer Kunde": folder choice, right 1 on it, the address form for a new main address; the
// saved address becomes the document's customer (`neueAdresse`). `akt_ckey` is the same as
// before on every way out. False when the document keeps its customer.
bool neuerKunde(SalesDocument& doc);

}  // namespace mivo::sales
