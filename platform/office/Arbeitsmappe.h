#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace mivo::officefile {

// One sheet of a workbook, written as XLSX through QuaZip (libxlsxwriter's zip routines share
// QuaZip's names and cannot be linked beside it): texts, numbers, dates and formulas with the
// value they compute, a few styles, merged ranges and column widths. Rows and columns count
// from 0.
class Arbeitsmappe {
public:
    enum class Stil { Standard, Fett, Zahl, Prozent, FettZahl, Titel, Datum, DatumZeit };

    void text(int zeile, int spalte, const QString& text, Stil stil = Stil::Standard);
    void zahl(int zeile, int spalte, double wert, Stil stil = Stil::Standard);
    // The spreadsheet's own truth value (TRUE/FALSE), not a text.
    void wahrheitswert(int zeile, int spalte, bool wert, Stil stil = Stil::Standard);
    // A number as a number, a date as a date, anything else as text; an invalid value leaves
    // the cell empty.
    void wert(int zeile, int spalte, const QVariant& wert, Stil stil = Stil::Standard);
    // A date as the spreadsheet's day number, shown as a date.
    void datum(int zeile, int spalte, const QDate& datum);
    // A date-time as the day number with the time as its fraction, shown with the time.
    void datumZeit(int zeile, int spalte, const QDateTime& zeit);
    // `formel` without the leading "="; `wert` is shown until the spreadsheet recalculates.
    void formel(int zeile, int spalte, const QString& formel, double wert, Stil stil = Stil::Standard);
    void verbinden(int zeile, int von, int bis);
    void zeileStil(int zeile, Stil stil);
    void breite(int spalte, double zeichen);
    // The widest text or number written into the column, in characters.
    int inhaltsbreite(int spalte) const;

    // False with the German reason when the file cannot be written; an older file is replaced
    // only by a complete new one.
    bool schreiben(const QString& datei, QString& fehler) const;

private:
    struct Zelle {
        enum class Art : unsigned char { Text, Zahl, Formel, Logisch };
        int spalte = 0;
        Art art = Art::Text;
        Stil stil = Stil::Standard;
        double wert = 0;
        QString text;
    };
    // The cells of one row in the order of their columns; a large export fills them one after
    // another, so a cell lands at the end without a search.
    using Reihe = std::vector<Zelle>;
    Zelle& platz(int zeile, int spalte);
    QByteArray blatt() const;
    std::map<int, Reihe> zellen_;
    std::map<int, Stil> zeilen_;
    std::map<int, double> breiten_;
    std::vector<QString> verbunden_;
};

// The spreadsheet letters of a column counted from 1 (1 = A, 27 = AA); empty below 1.
QString spaltenname(int spalte);

}  // namespace mivo::officefile
