#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::stock::inventory {

// The year a new sheet counts for: that of the date 60 days before `heute`.
int inventurjahr(const QDate& heute);

// The running number of a new line: one more than the highest of the sheet's lines.
int naechsteLaufnummer(const std::vector<int>& vorhandene);

// One line of a sheet (`invdetails`) as the form holds it, unsaved edits included.
struct Inventurposten {
    qint64 id = 0, artikel = 0, platz = 0;
    int lfd = 0;
    QString inventar, charge, notiz;
    db::Decimal laenge, breite, staerke, menge;
    db::Decimal ek, vk;            // per price unit
    db::Decimal preis, preisvk;    // per piece
    db::Decimal gewicht;           // of one piece
};

// A line's piece values: the quantity calculation with the article's units, the line's
// dimensions (the article's nominal ones where the line has 0) and its weight so far.
struct Stueckwerte {
    db::Decimal preiseinheiten;  // price units in one piece
    db::Decimal gewicht;         // of one piece; the line's own when it has no article
    db::Decimal preis, preisvk;  // ek, vk × price units, at 4 decimals
    QStringList meldungen;
};
Stueckwerte zeileBerechnen(db::DataSession& session, const Inventurposten& zeile);

// The price, sales price and dimensions a line takes from a newly chosen article.
struct Artikelvorgaben {
    db::Decimal ek, vk, laenge, breite, staerke;
};
Artikelvorgaben artikelVorgaben(db::DataSession& session, qint64 artikel);

// Which dimension boxes are open for the line's article: thickness only by the article's flags.
struct Abmessungsfreigabe {
    bool laenge = true, breite = true, staerke = false;
};
Abmessungsfreigabe abmessungenFreigeben(db::Database& db, qint64 artikel, Abmessungsfreigabe bisher);

// One row of the line list, in column order; the first 15 go into the workbook.
struct Inventurzeile {
    int lfd = 0;
    QString inventar, artnr, artikel;
    db::Decimal laenge, breite, staerke, menge, vk, ek, preis, preisvk, gesamt, gesamtvk, gesamtgewicht;
    QString notiz, lagerplatz;
    qint64 id = 0, artikelId = 0;
    int einheitstyp = 0;
    QString mengeneinheit;
};

struct Inventurliste {
    std::vector<Inventurzeile> zeilen;  // by running number
    db::Decimal summeEk, summeVk;
};

// The list of the lines, kept to those whose article name holds `suche` (trimmed, any case;
// lines without article drop out then), with the sums of the shown rows.
Inventurliste listeAufbauen(db::Database& db, const std::vector<Inventurposten>& posten, const QString& suche);

// "Drucken": the list into a new workbook: the headers in row 7, row n of the list in row
// n + 7, the sums of the "gesamt" columns below them, the title in A1 to A3. Texts as texts
// (trailing blanks dropped), numbers as numbers, 0 and the article of a line without one left
// empty. False with `fehler` when the file cannot be written.
bool inventurDrucken(const Inventurliste& liste, int jahr, const QString& blatt, const QDate& datum, const QString& pfad,
                     QString* fehler = nullptr);

// The headers of row 7.
QStringList inventurKopfzeile();

}  // namespace mivo::stock::inventory
