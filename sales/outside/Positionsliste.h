#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace mivo::sales::outside {

// A customer's position list in memory: row 0 holds the headers. A cell is text (QString), a
// number (double) or empty (invalid); the text route gives text cells only.
struct Positionsliste {
    std::vector<std::vector<QVariant>> zeilen;

    int zeilenAnzahl() const { return int(zeilen.size()); }
    QVariant zelle(int zeile, int spalte) const;
    // Text as it reads, a number written out (whole numbers without a fraction), empty for none.
    QString text(int zeile, int spalte) const;
};

// The columns found by their header texts (-1: not in the list).
struct Listenspalten {
    int bestellung = -1, position = -1, artikel = -1, bezeichnung = -1, dscc = -1, dscd = -1;
    int abladestelle = -1, verursacher = -1, menge = -1, einheit = -1, lieferdatum = -1, dicke = -1, preis = -1;
};
// Each header cell trimmed and in lower case against the known texts; of two columns with the
// same header the later one counts.
Listenspalten listenspalten(const Positionsliste& liste);
// The message of the first required column missing (article number, description, position
// number, quantity in this order); empty when all are there.
QString fehlendeSpalte(const Listenspalten& spalten);

struct ListeLesen {
    std::optional<Positionsliste> liste;
    QString fehler;  // German, naming the file
};
// A semicolon list: a header "Pos." broken by a line feed before "Pos" is mended in the file
// first; at most 19 fields a line, each cut to 100 characters, double quotes enclose a field.
ListeLesen leseTextliste(const QString& datei);
// The first sheet of an XLSX or XLS workbook over its used range from the first cell.
ListeLesen leseArbeitsmappe(const QString& datei);

}  // namespace mivo::sales::outside
