#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::cad {

// `artikel_import_logikal`: the purchase data of the export brought into every article whose
// number carries a construction-program number after its first word (a profile when its cost
// type is named like "Profile"), all in one transaction.
struct LogikalAbgleich {
    bool gelesen = false;  // false: the export could not be read, nothing was written
    int aktualisiert = 0, ohneDaten = 0;
    QString fehler;
};
LogikalAbgleich logikalArtikelAbgleichen(db::DataSession& s, const QString& datei);

// Runs the transfer and reports its outcome in German.
void artikelImportLogikal(db::DataSession& s, const QString& datei);

}  // namespace mivo::exchange::cad
