#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::masters {

// Rules of the address page that need no widgets.

// The person layout: the salutation's letter phrase has a "%" for the name.
bool personenLayout(const QString& floskel);

struct NamenBeschriftung {
    QString name1, name2, name3;
};
NamenBeschriftung namenBeschriftung(bool person);
// The person data block: with the person layout and a salutation, and always for employees.
bool personenBlockSichtbar(bool person, const QString& anrede, bool lpersonal);
QString personenBlockEtikett(bool kontakt, bool lpersonal);

// The search term while a name is typed; nothing when it stays as it is.
std::optional<QString> suchbegriffBeiVorname(bool person, const QString& vorname, const QString& nachname);
std::optional<QString> suchbegriffBeiNachname(bool person, const QString& vorname, const QString& nachname);

// The country code as the postcode table writes it ("DE" is "D", "AT" is "A").
QString plzLandKuerzel(const QString& eingabe);
struct PlzTreffer {
    QString plz, ort, vorwahl, bland;
};
// Distinct postcode rows beginning with `plz` whose country matches `land` over the length of
// the shorter of the two codes (an empty code matches every country).
std::vector<PlzTreffer> plzSuchen(db::Database& db, const QString& land, const QString& plz);

struct IsoLand {
    QString kuerzel, name;
};
std::optional<IsoLand> landNachKuerzel(db::Database& db, const QString& kuerzel);
std::optional<IsoLand> landNachName(db::Database& db, const QString& name);

enum class Nummernart { Kunde, Debitor, Kreditor };
// True when another stored main address holds the number (both without surrounding blanks).
bool nummerVergeben(db::Database& db, Nummernart art, const QString& nummer, qint64 eigeneId);
// The test on leaving a number box: empty numbers pass, debtor and creditor numbers pass
// when their setting allows duplicates ("doppelteDebNrOk", "doppeltekreNrOk").
bool nummerAnnehmbar(db::Database& db, Nummernart art, const QString& nummer, qint64 eigeneId);
inline const QString kNummerVergeben = QStringLiteral("Nummer bereits vergeben");

// Where an accepted customer number is copied with "kundedeb" = "1": the creditor number
// when the form's folder is an address folder of kind 2, the debtor number otherwise.
enum class KundennummerZiel { Keins, Debitor, Kreditor };
KundennummerZiel kundennummerZiel(db::Database& db, qint64 nkat);

// The address the web button opens: "http://" in front only when the text names no scheme.
QString webAdresse(const QString& text);
// The PO-box postcode takes digits only.
bool nurZiffern(const QString& text);
inline const QString kPostfachPlzNurZiffern = QStringLiteral("Die Postfach-PLZ darf nur Ziffern enthalten.");

// Communication cursors (one kind each): makes the row of the place current, appending it
// when the kind has none yet (an e-mail place marked for serial mails).
void kommPlatzWaehlen(db::Cursor& komm, int art, int platz);
// "Standard" on the current place clears it on every other place of the kind.
void kommStandardSetzen(db::Cursor& komm, bool standard);

}  // namespace mivo::masters
