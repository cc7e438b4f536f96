#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::commands {

// `getletter`: the spreadsheet letters of a column counted from 1 (1 = A, 27 = AA); empty below 1.
QString getletter(int spalte);

// The first column (from 1) of supplier block `k` (from 1): H, Q, Z, ...
inline int blockSpalte(int k) { return 9 * k - 1; }

struct PreisvergleichErgebnis {
    int bloecke = 0;  // supplier blocks written
    QString fehler;   // German; empty when the workbook was written
    bool ok() const { return fehler.isEmpty(); }
};

// The price comparison workbook of the price request `besid`: the positions of this request
// down the left, one block of eight columns per request of the same number (by supplier name)
// with the prices of the position of the same number, and the subtotal, discount, freight,
// cash discount and total lines as formulas with their values. Written to `datei`.
PreisvergleichErgebnis preisvergleich(db::Database& database, qint64 besid, const QString& datei);

}  // namespace mivo::purchase::commands
