#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::papers {

// The positions a production order makes, as its page "Daten" shows them: the position it names,
// else the order bill-of-material lines naming it ("<document>/<position>/<line>"). `mehrere`: the
// read-only list is shown and the further positions are disabled.
struct Verknuepfungen {
    QStringList zeilen;
    bool mehrere = false;
    QString text;  // the text box with one link or none ("/" for none)
};
Verknuepfungen verknuepfungen(db::Database& db, qint64 farnid, qint64 nadtid);

// A link typed as "<document>/<position>" (split at the last "/", trailing blanks ignored).
struct Verknuepfung {
    enum Art { Leer, Ungueltig, NichtGefunden, Gefunden } art = Leer;
    qint64 aufnid = 0, adtnid = 0;
    db::Decimal menge{1};  // the position's quantity; 1 when the link is cleared
};
Verknuepfung verknuepfungLesen(db::Database& db, const QString& text);

// The refusal of a production-order number, or an empty text: only digits while the transfer
// is set up; no other live production order with exactly the same number.
QString nummerFehler(db::Database& db, qint64 farnid, const QString& nummer, bool nurZiffern);

// `ufauftrag`: the live production orders of an order bill-of-material line, by id.
struct Linienauftrag {
    qint64 farnid = 0;
    QString nummer, bez;
    QDate infert, fertig;
};
std::vector<Linienauftrag> auftraegeDerZeile(db::Database& db, qint64 stunid);

}  // namespace mivo::production::papers
