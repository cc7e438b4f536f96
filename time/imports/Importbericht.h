#pragma once

#include <QStringList>

namespace mivo::time::imports {

// What a batch import leaves for its log and its process: German lines, the days and bookings
// written, and the exit code (0 done, 1 nothing written).
struct Importbericht {
    int exitCode = 0;
    QStringList meldungen;
    int tage = 0;
    int buchungen = 0;
    int tagesplaene = 0;

    bool ok() const { return exitCode == 0; }
    Importbericht& fehler(const QString& text) {
        meldungen << text;
        exitCode = 1;
        return *this;
    }
};

}  // namespace mivo::time::imports
