#pragma once

#include "masters/WichtigeHinweise.h"

#include <QString>

namespace mivo::sales {

class SalesDocument;
struct BelegformDienste;

// The header values a sales document takes from its customer and from the small master
// tables. Everything is written into the document's buffers (the current `auftrag` row);
// nothing is committed here.

// The text flag field of `texte` and the note flag field of `notizen` for a document kind; null
// when the kind has none (no text block qualifies; every important note qualifies).
const char* textFlagge(int kind);
const char* notizFlagge(int kind);

// `skonto`: the payment term `skoid` with its tiers and text, and the customer's price group,
// representatives, commissions, shipping kind, delivery terms, discounts and language
// (`sprid`, else the customer's, else 1).
void skontoSetzen(SalesDocument& doc, qint64 skoid, qint64 sprid = 0);

// `zahlungsbedingungen`: the terms text of `skoid` (or of the document's term) in the
// document's language. False when there is no term; the text stays then.
bool zahlungsbedingungen(SalesDocument& doc, qint64 skoid = 0);

// `erlöskonto_ermitteln`: the revenue account of the document's VAT rate and invoice kind.
// False when its number is no account; `auf_nkonid` stays then.
bool erloeskontoSetzen(SalesDocument& doc);

// `anschrift`: the customer block `auf_mrans` and the delivery block `auf_mans` from the
// customer's stored blocks, or from the commercial contact's (`auf_nadrid3`) with `ansprech`.
void anschrift(SalesDocument& doc, bool ansprech = false);

// `texte`: every text block of the kind in the document's language, overwriting what is there.
// The merged texts come from `BelegformDienste::gettext`; without it the blocks stay and
// "Textbausteine" is named as not available.
void texte(SalesDocument& doc);

// `neue_adresse`: the document follows its new customer (`auf_nadrid`) in everything a new
// document receives: VAT rate and revenue account, payment term and commercial defaults,
// postal blocks, text blocks, the delivery-address choice; the contacts of the former customer
// are cleared. A blocked customer is warned about as at the opening.
void neueAdresse(SalesDocument& doc);

// The important notes `shownotes` shows: the customer's and those of the document's family
// that carry the kind's note flag, each with date, user code and a line of
// dashes; `anzahl` counts them.
using Hinweise = masters::WichtigeHinweise;
Hinweise wichtigeHinweise(SalesDocument& doc);

// These routines into the registry entries the opening, the activation and the header reach
// them through (`skonto`, `anschrift`, `texte`, `neueAdresse`).
void kundenwerteEintragen(BelegformDienste& dienste);

}  // namespace mivo::sales
