#pragma once

#include <QString>

#include <optional>

namespace mivo::sales::outside {

// One mode word of the take-over at start and what it opens.
struct Uebernahmeart {
    QString wort;           // "anfrage", "angebot", ...
    int typ = 0;            // the kind's type code (picker and new document)
    QString ordnerschluessel;  // the folder key preset of a new document; empty: no new document
    QString formular;       // "auftrag", "projekt", "bestell", "ticket"
    QString frage;          // "Möchten Sie dieses Dokument an ... anhängen"; empty: none asked
    QString keineAuswahl;   // "Sie haben keine ... ausgewählt !"
};

// The kind of a mode word, compared after trimming and in lower case, exactly; nullopt for any
// other word.
std::optional<Uebernahmeart> uebernahmeart(const QString& modusWort);

// `auftragübernahme(mode word, item)`: lets the user attach the item to an existing document of
// the kind or create a new one in a chosen folder (a kind with one folder takes it without the
// picker), and opens the kind's form with the item. Returns `lquit`: true when nothing was
// opened and the program is to end; false for an empty item or an unknown word (nothing done).
bool auftraguebernahme(const QString& modusWort, const QString& eintrag);

}  // namespace mivo::sales::outside
