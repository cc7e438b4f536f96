#pragma once

#include <QString>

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
};

// The save step: checks first (required subject, a typed number already used), then in one
// transaction draws the final number, commits every buffered table of the session (header,
// side row, positions, journal) and refreshes the totals and open amounts. Any failure rolls
// everything back, the counter included, leaves the buffers with the user's changes and is
// reported; false then. `auftrag` is the session's cursor positioned on the document.
bool speichern(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand);

}  // namespace mivo::sales
