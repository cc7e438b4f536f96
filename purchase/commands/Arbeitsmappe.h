#pragma once

#include <QString>

#include <map>
#include <vector>

namespace mivo::purchase::commands {

// One sheet of a workbook, written as XLSX: texts, numbers and formulas with the value they
// compute, four styles, merged ranges and column widths. Rows and columns count from 0.
class Arbeitsmappe {
public:
    enum class Stil { Standard, Fett, Zahl, Prozent, FettZahl };

    void text(int zeile, int spalte, const QString& text, Stil stil = Stil::Standard);
    void zahl(int zeile, int spalte, double wert, Stil stil = Stil::Standard);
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
        enum class Art { Text, Zahl, Formel } art = Art::Text;
        QString text;
        double wert = 0;
        Stil stil = Stil::Standard;
    };
    QByteArray blatt() const;
    std::map<int, std::map<int, Zelle>> zellen_;
    std::map<int, Stil> zeilen_;
    std::map<int, double> breiten_;
    std::vector<QString> verbunden_;
};

}  // namespace mivo::purchase::commands
