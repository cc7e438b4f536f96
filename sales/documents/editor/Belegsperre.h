#pragma once

#include <functional>

namespace mivo::sales {

class SalesDocument;

// The two locks of a sales document: the order lock (`auf_lsperre2`, orders) and the invoice
// lock (`auf_lsperre`, invoices and credit notes).
enum class Sperrart { Auftrag, Rechnung };

// What a lock change asks of the user, given by the form.
struct SperrUmgebung {
    // The administrator password prompt `passwort2` titled "Sperre"; true when an
    // administrator's password was given. Missing: no password can be given.
    std::function<bool()> passwort;
};

// Changes the lock after its checks and the password: the flag inverted, the change entry
// "Gesperrt" ("Haken gesetzt" / "Haken entfernt"), then the document's save (`speichern`)
// with every buffered edit. A refused or failed change leaves the flag and the journal as
// they were (the save tells its failure). True when the change is stored; the form then gives
// up its record lock and opens the document again.
//
// Invoice lock: a booked invoice (`auf_tgebucht`) is changed only by user 1, after the
// information "Wurde bereits gebucht"; the password is asked unless right 67 is withheld on
// the document's folder key. The order lock always asks for the password.
bool sperreWechseln(SalesDocument& doc, Sperrart art, const SperrUmgebung& umgebung);

}  // namespace mivo::sales
