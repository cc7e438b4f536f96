#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace mivo::sales::outside {

// A customer's position list in memory: row 0 holds the headers. A cell is text (QString), a
// number (double) or empty (invalid); the text route gives text cells only. The rows stand in
// `zeilen` (cells), or, from the text route, in `textzeilen`: each line as read, split into its
// cells when one is asked for, so that a list takes little more memory than its file.
struct Positionsliste {
    std::vector<std::vector<QVariant>> zeilen;
    std::vector<QString> textzeilen;

    int zeilenAnzahl() const { return int(textzeilen.empty() ? zeilen.size() : textzeilen.size()); }
    int spaltenAnzahl(int zeile) const;
    QVariant zelle(int zeile, int spalte) const;
    // Text as it reads, a number written out (whole numbers without a fraction), empty for none.
    QString text(int zeile, int spalte) const;

private:
    mutable int gemerkt_ = -1;  // the text row whose fields are kept
    mutable QList<QString> gemerkteFelder_;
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
// A semicolon list read line by line: a header "Pos." broken by a line feed before "Pos" is
// mended in the file too; at most 19 fields a line, each cut to 100 characters, double quotes
// enclose a field. UTF-8 when the whole file is, else the program's code page. Refused with a
// German message naming the line, the file left as it is: a file above the reading limit, a
// line holding control characters (a binary, NUL-filled or UTF-16 file), a file that ends
// inside a quoted field.
ListeLesen leseTextliste(const QString& datei);
// The first sheet of an XLSX or XLS workbook over its used range from the first cell; a file
// above the reading limit is refused.
ListeLesen leseArbeitsmappe(const QString& datei);

}  // namespace mivo::sales::outside
