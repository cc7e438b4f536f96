#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

struct Auftragszuordnung {
    bool ok = false;
    qint64 naufid = 0, nadtid = 0;
    QString meldung;  // why nothing was changed
};

// A typed order number ("Vorgang"): the one sales document of that number (case and trailing
// blanks aside) and its first position that is not cancelled (0 without one). No document
// gives "Auftrag nicht gefunden", several "Auftrag nicht eindeutig"; the links stay then.
Auftragszuordnung auftragZuordnen(db::Database& database, const QString& nummer);

// A typed position number: among the document's positions that are not cancelled the one whose
// number, else whose number of the bill of quantities, equals the text; 0 when none does.
qint64 auftragspositionZuordnen(db::Database& database, qint64 naufid, const QString& nummer);

}  // namespace mivo::purchase::positions
