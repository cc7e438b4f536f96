#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}
namespace mivo::os {
class PathMapper;
}

namespace mivo::purchase {

// The attachment folder of a purchase document: "Anhänge/BE<id>" below the program folder.
QString bestellAnhangOrdner(qint64 besid);

struct BestellArchivDaten {
    QString cmatch, ckred;  // the supplier's short name and creditor account
    qint64 adrid = 0;
    QString cabnr, cbetreff;
    QString mandant;
    QString rueckgabeDatei;
};
// The bridge's indexing record: 20 fields, "NoQuickscan", the supplier's short name (5),
// confirmation number (8), creditor account (9), subject (11), "L<supplier>" (12), tenant (13),
// "RETURNTO:<answer file>" (15); the texts trimmed.
QString bestellIndexSatz(const BestellArchivDaten& d);
// "ELO-Dokumente anzeigen": "Gotoeloid", empty, the trimmed number, empty, empty.
QString bestellAnzeigeArgument(const QString& nummer);

// The archive commands are offered only with a configured bridge.
bool bestellArchivBefehle();

struct BestellIndexKontext {
    QString tempOrdner;        // where the answer file is expected; empty: the temporary folder
    QString anhangOrdner;      // empty: bestellAnhangOrdner
    const os::PathMapper* pfade = nullptr;
    int warteMs = 1000;        // one of the 60 waits
    QDateTime jetzt;           // time stamp of the copy's name; invalid: now
};

// "ELO-Dokument verschlagworten": asks, starts the bridge, waits up to 60 times for the answer
// file and attaches a time-stamped copy to the document's buffered `bes_manhang` (unless
// listed). True when attached; "abbruch" or no answer attach nothing.
bool bestellVerschlagworten(db::Database& database, db::Cursor& bestell, const BestellIndexKontext& k = {});
// "ELO-Dokumente anzeigen".
bool bestellArchivAnzeigen(db::Cursor& bestell);

}  // namespace mivo::purchase
