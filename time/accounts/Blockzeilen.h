#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace mivo::time::accounts {

// A summary block of the overview sheet as rows relative to its first row, so that the block
// is computed without the sheet and written wherever the rows above it end.
struct Blockzelle {
    int spalte = 0;  // 0 = A
    QVariant wert;   // a number or a text
    bool fett = false;
};
struct Blockzeile {
    std::vector<Blockzelle> zellen;  // none: an empty row
    const Blockzelle* zelle(int spalte) const {
        for (const Blockzelle& z : zellen)
            if (z.spalte == spalte)
                return &z;
        return nullptr;
    }
};
// A shaded range with a thin frame, rows relative to the block, columns from 0.
struct Flaeche {
    int vonZeile = 0, bisZeile = 0;
    int vonSpalte = 0, bisSpalte = 8;
    quint32 farbe = 0;  // RGB
};
struct Block {
    std::vector<Blockzeile> zeilen;
    std::vector<Flaeche> flaechen;
    int zeilenzahl() const { return int(zeilen.size()); }
};

// Texts of the blocks.
QString monatsname(int monat);          // "Januar" .. "Dezember"
QString prozenttext(double satz);       // "25,00 %"

}  // namespace mivo::time::accounts
