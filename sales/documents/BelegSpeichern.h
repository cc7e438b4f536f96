#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::sales {

// What the form keeps between saves.
struct BelegStand {
    qint64 nid = 0;      // 0 until this form stored the document: the first save draws the number
    bool lsaved = false;
    QString ckey;        // the form's folder key (number range)
    QString kdnr;        // the customer's number for the mask
    bool limit = false;        // the credit-limit window was already shown while the form is open
    bool lfirstlimit = false;  // this save skips the credit-limit check (OK runs its own)
    bool lpricechanged = false;  // related positions' prices are refreshed by the next save
};

// The save step. Checks and what only reads or shows come first: required subject, a typed
// number already used, the prepayment check, the customer's credit limit (windows never open
// while the counter is locked). Then one transaction: the final number, the document folder
// path, every buffered table of the session (header, side row, positions, journal), the
// positions' ordered/complete flags, the group sums (Gruppensummen.h), the final invoice's guarantee milestone, totals and open
// amounts, the delivered and invoiced state (Belegstand.h), the free markers, related positions' prices (with lpricechanged) and the customer's
// last turnover. Any failure rolls everything back, the counter included, leaves the buffers
// with the user's changes and is reported; false then. After the commit the document folder
// and, for a first-saved order, the archive structure are made. `auftrag` is the session's
// cursor positioned on the document.
bool speichern(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand);

// The same save in two halves for a caller that stores more in one transaction with it (OK):
// the first runs the checks and every write inside the caller's open transaction (a failure is
// reported and marks that transaction to roll back; nullopt), the second runs once the caller
// committed: the form's state, the folder on disk, the archive structure, the cursor read back.
// When the caller rolls back instead, the buffers hold the user's changes as before the save.
struct Gespeichert {
    qint64 id = 0;
    int kind = 0;
    bool ersteSicherung = false;  // the final number was drawn
    QString neuerOrdner;          // the document folder to make on disk
    QStringList nichtAngepasst;   // related positions whose prices stayed
    bool positionenVerschoben = false;  // positions left a missing group: the session reads them again
    std::optional<QString> ohneNummernkreis;  // the folder key whose documents get no number (no range applies)
};
std::optional<Gespeichert> speichernInTransaktion(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand);
void speichernAbschliessen(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand, const Gespeichert& gespeichert);

}  // namespace mivo::sales
