#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::office::projects {

class Projekt;

// What a project number is made from: the date (today when invalid) and the customer
// number for the mask's customer token.
struct NummerWerte {
    QDate datum;
    QString kundennummer;
};

// The key of the project numbers' range: "PJ1" when that range is kept, otherwise the key of the
// navigator's project node, whose range a new tenant carries ("PJ1" when neither has one).
QString nummernSchluessel(db::Database& database);

// True when the range's mask holds the customer token "Z".
bool maskeMitKunde(db::Database& database);

// The provisional number: the next number of the range without storing the counter. A number
// some other project already has (both trimmed) is used up for good and the next one asked for,
// so the counter stands on the last number taken and the free one is only shown. Empty when the
// range gives none (the range told why).
QString vorlaeufigeNummer(db::Database& database, const NummerWerte& werte, qint64 ausser = 0);

// The final number inside the caller's transaction: drawn for good (counter stored), again while
// another project holds it. Empty when the range gives none.
QString endgueltigeNummer(db::Database& database, const NummerWerte& werte, qint64 ausser);

// The customer number (`adr_ckdnr`, trimmed) of an address; empty for none.
QString kundennummer(db::Database& database, qint64 adrid);

// Gives the opened project a new provisional number from its customer and date; the save draws
// the final one. Used when the customer number no longer matches (opening, customer change).
// False when the range gave none; the number stays then.
bool projektNeuNummerieren(Projekt& projekt);

}  // namespace mivo::office::projects
