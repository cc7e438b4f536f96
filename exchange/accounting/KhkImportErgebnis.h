#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::exchange::accounting {

// The outcome of an import of the accounting package's exports.
struct KhkImportErgebnis {
    bool ok = false;             // false: refused or failed; nothing was written
    QString meldung;             // the German message of a refusal or failure
    int zeilen = 0;              // rows imported
    QStringList uebersprungen;   // rows left out, each named with its reason
};

// Asked after each row with rows done and rows in all; false stops the import, which then
// writes nothing.
using KhkFortschritt = std::function<bool(int fertig, int alle)>;

}  // namespace mivo::exchange::accounting
