#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

class DatevSteuerung;

inline const QString kDatevSektion = QStringLiteral("Datev");

// The fields of section "Datev" both hand-over dialogs show.
struct DatevEinstellungen {
    QString verzeichnis, berater, mandant, pnSeite, datentraegerNr, passwort, version;
    int vonStelle = 1, bisStelle = 20;
    bool debitoren = true, kreditoren = true, buchungen = true, alleAdressen = true;
};

// The settings over the control's own values; a stored password, protected or an old clear
// text, is read as clear text.
DatevEinstellungen datevEinstellungenLesen(db::Database& db, const DatevSteuerung& vorgaben);
// Writes back what a run keeps ("von_Stelle"/"bis_Stelle" are not); the password protected.
// `alleAdressen` only for the invoice dialog.
void datevEinstellungenSpeichern(db::Database& db, const DatevEinstellungen& e, bool rechnungsdialog);

// The seven text properties set at the start of a run, in the control's order.
void datevSteuerungSetzen(DatevSteuerung& st, const DatevEinstellungen& e);

}  // namespace mivo::exchange::accounting
