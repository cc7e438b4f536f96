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

// What the order-link box shows: the number of the sales position's document and the
// position's number (of the bill of quantities when it has one); without a sales position the
// number of `naufid`, else of the purchase document's own sales document, else its order text.
struct Auftragsanzeige {
    QString vorgang;
    QString position;
};
Auftragsanzeige auftragsanzeige(db::Database& database, qint64 nadtid, qint64 naufid, qint64 nbesid);

}  // namespace mivo::purchase::positions
