#pragma once

#include "masters/AdresseFormStand.h"

#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// Global settings the address save reads ("kundedeb" is read at opening into lautodebkred).
struct AdresseSpeichernEinstellungen {
    bool debitorPruefen = false;   // "debitorpruefen" = "1": warn when debtor and creditor number are empty
    bool doppelteDebNrOk = false;  // "doppelteDebNrOk" = "1"
    bool doppelteKreNrOk = false;  // "doppeltekreNrOk" = "1"
    static AdresseSpeichernEinstellungen lesen();
};

// `speichern` of the address form without widgets, on the form's session and state. The
// questions come first; then one transaction under the lock on address numbers checks the
// numbers, draws a new customer number and writes the address with its side rows and the
// related addresses. True: everything is written and the form may close. False: a check or a
// write refused; the reason was shown, nothing was written, no number was consumed and the
// buffers keep the edits (stand.fokusSuchbegriff when the search term is to be corrected).
// Cursors of the session: "adresse" (current row = the address), "curkomm1".."curkomm6",
// "kdzusatz", "anschrift", "katzuordnung"; "curfelder", "curaufgaben" and the flex buffers
// ("zpositionen", "zwerte", the working copies) when their pages built them.
bool adresseSpeichern(db::DataSession& session, AdresseFormStand& stand,
                      const AdresseSpeichernEinstellungen& einstellungen = AdresseSpeichernEinstellungen::lesen());

// `savekomm`: writes the six communication cursors of the address to `kommunikation` (one
// transaction). A cursor row without a stored row gets a new one and keeps its id, so a later
// save of the same opening updates that row. Throws DbError when the write fails.
void savekomm(db::DataSession& session, qint64 adresse);

// A block written by hand after a change of street, postcode or city: only lines that equal
// (trimmed) the old street, the old "postcode city", the old postcode or the old city are
// replaced; every other line stays as it is.
QString anschriftZeilenErsetzen(const QString& block, const QString& strasseAlt, const QString& plzAlt,
                                const QString& ortAlt, const QString& strasse, const QString& plz, const QString& ort);

}  // namespace mivo::masters
