#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// The window of important notes over the page "Daten": each note with its date, user code,
// text and a line of 49 dashes; `anzahl` counts them.
struct BestellHinweise {
    QString text;
    int anzahl = 0;
    QString caption() const { return QStringLiteral("Wichtige Hinweise (%1)").arg(anzahl); }
};

// An order shows the supplier's important notes marked for purchase orders, every kind the
// document's own important notes; notes without text are left out.
BestellHinweise bestellHinweise(db::Database& database, int kind, qint64 lieferant, qint64 besid);

}  // namespace mivo::purchase
