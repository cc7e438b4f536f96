#pragma once

#include "masters/AdresseFormStand.h"

#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// The small methods of the address form, on its session and state (after adresseOeffnen).

// tel(nart): the value of communication kind `nart` from the address's rows in the session's
// "kommunikation" cursor, place 1 first. Of several rows: for kind 5 the one marked for bulk
// e-mail, for the others the standard row; the first row when none is marked; "" without rows.
QString tel(db::DataSession& session, const AdresseFormStand& stand, int nart);

// combosource(n): the choice list of free field n (1..9), read once and kept in the state.
// Employee address: the distinct values of field n over all employee addresses, sorted.
// Otherwise a blank entry and the lines of the field's choice list (up to 80 characters each).
const QStringList& combosource(db::DataSession& session, AdresseFormStand& stand, int n);

// checkauswahl(n): whether free field n is typed freely. With a choice list (not for an
// employee address) the list is filled and the answer is "not restricted to its entries".
bool checkauswahl(db::DataSession& session, AdresseFormStand& stand, int n);

// journal(kind, text): appends a journal row of the address for the logged-in user, dated
// now; kind 3 lets the form's reason dialog (stand.journal2) edit it first. The row is
// committed at once. False when the commit failed (the message was shown).
bool journal(db::DataSession& session, AdresseFormStand& stand, int kind, const QString& text);
// The reason dialog of kind 3 for forms that set none of their own (stand.journal2): contact
// and reason into the new row. Filled by the dialogs' registration.
void setJournalBegruendung(std::function<void(db::Cursor& journal)> dialog);

// toolshow(kind): the history of one journal kind of the address, newest first, unsaved rows
// included: "<time> <user> >> <first line>", a "Begründung: " line when a reason is kept,
// and an empty line after each entry.
QString toolshow(db::DataSession& session, const AdresseFormStand& stand, int kind);

// Marks the name or address fields edited: " *" follows the caption once.
void adresseGeaendert(AdresseFormStand& stand);

}  // namespace mivo::masters
