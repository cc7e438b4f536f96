#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// One column of the position tree, copied from the position list.
struct BaumSpalte {
    QString caption;
    QString feld;        // field of `bestelldetails` the cell shows (when `text` is empty)
    // A computed cell over the row's values: id, group, number, quantity, price, then the
    // fields of the other columns in their order.
    std::function<QString(const QStringList& werte)> text;
    bool numerisch = false;
    bool gerundet = false;       // a sum rounded to cents: shown with 2 decimals, whatever the price decimals
    int weite = 80;
    int sort = 0;
    bool preisVerdeckt = false;  // one of the three price columns a user without purchase prices sees masked
};

// What a heading row shows in a column: by caption "Pos" the group number, "Artikel..." the
// group name, "GP" the group total; the others stay empty.
enum class Gruppenquelle { Keine, Nummer, Name, Summe };
Gruppenquelle gruppenquelle(const QString& caption);

struct BaumKnoten {
    qint64 daten = 0;     // position id; minus the group id on a heading; 0 on "Keine Position"
    int ebene = 1;
    QStringList zellen;
    bool ueberschrift = false;
    bool grau = false;    // even running count: light grey background
};

struct BaumOptionen {
    int preisdez = 2;          // decimals of price columns that are not rounded sums
    bool preiseVerdeckt = false;  // the user may not see purchase prices
};

// The nodes of the tree for the stored positions and groups of one document: positions without
// group first, then each group (by its sort number) under its heading with the unrounded total
// Σ quantity × price; a position whose group is gone hangs at level 1 without heading.
std::vector<BaumKnoten> bestellbaum(db::Database& database, qint64 besid, const std::vector<BaumSpalte>& spalten,
                                    const BaumOptionen& optionen = {});

// A numeric cell as the tree shows it: thousands separators and `dez` decimals.
QString baumZahl(const db::Decimal& wert, int dez);

// The per-workstation width of a column: setting "bestell" + the trimmed caption.
QString spaltenweiteSchluessel(const QString& caption);

}  // namespace mivo::purchase
