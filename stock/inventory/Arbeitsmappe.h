#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace mivo::stock::inventory {

// A new XLSX workbook of one sheet, written cell by cell and closed once. Rows and columns
// count from 1, as the spreadsheet names them.
class Arbeitsmappe {
public:
    explicit Arbeitsmappe(const QString& pfad);
    ~Arbeitsmappe();
    Arbeitsmappe(const Arbeitsmappe&) = delete;
    Arbeitsmappe& operator=(const Arbeitsmappe&) = delete;

    bool offen() const;
    // A number as a number, anything else as text; an invalid value leaves the cell empty.
    void schreiben(int zeile, int spalte, const QVariant& wert, bool fett = false, double groesse = 0);
    // A formula in A1 notation (e.g. "=SUM(M8:M10)"), computed when the workbook is opened.
    void formel(int zeile, int spalte, const QString& formel, bool fett = false);
    void spaltenbreite(int spalte, double zeichen);
    // Writes the file; false (and `fehler`) when it could not be written.
    bool schliessen();
    QString fehler() const { return fehler_; }

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
    QString fehler_;
};

// The column's letters ("A", "M", "AA").
QString spaltenname(int spalte);

}  // namespace mivo::stock::inventory
