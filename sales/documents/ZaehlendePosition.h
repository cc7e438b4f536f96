#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The flags of a position that decide whether its line total counts towards the document's
// value. Alternative, cancelled, internal and subtotal positions never count (sub-positions
// are internal, so their parent carries the price); positions without charge count only
// when global setting "auftragswertMitOhneBerechnung" is "1".
struct PositionsArt {
    bool alternativ = false;     // adt_laktiv
    bool storniert = false;      // adt_lstorno
    bool intern = false;         // adt_lintpos
    bool zwischensumme = false;  // adt_lzwischen2
    bool ohneBerechnung = false; // adt_lober
};

bool zaehlt(const PositionsArt& art, bool mitOhneBerechnung);

// The same rule as a condition on `auftragdetail` for program SQL (no parameters).
QString zaehlendeBedingung(db::Database& database, bool mitOhneBerechnung);

// Global setting "auftragswertMitOhneBerechnung" ("0" by default).
bool mitOhneBerechnung();

}  // namespace mivo::sales
