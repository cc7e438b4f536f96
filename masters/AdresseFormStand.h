#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mivo::masters {

// How the address form was called: adresse(nadrid, nkat, nparent, lpersonal, nzentrale, nMotorId).
struct AdresseAufruf {
    qint64 nadrid = 0;    // 0: a new address
    QString vcfPfad;      // a text in place of nadrid: a vCard file to build the new address from
    qint64 nkat = 0;      // folder to file a new address in
    qint64 nparent = 0;   // main address of a new contact
    bool lpersonal = false;
    qint64 nzentrale = 0; // head office of a new branch
    qint64 nMotorId = 0;  // flex row to show at once
};

// What the address form keeps between opening and its saves (the form's properties).
// The form's session holds the rows: cursor "adresse" (current row = the address), the
// communication cursors "curkomm1".."curkomm6", "kdzusatz", "kdzusatz1", "anschrift",
// "katzuordnung" and the other aliases the opening opens.
struct AdresseFormStand {
    qint64 nid = 0;         // 0 new; the saved id after a save; -1 once a number was typed
    qint64 nadrid = 0;      // id of the address shown
    qint64 nkat = 0;
    qint64 nparent = 0;
    qint64 nzentrale = 0;
    bool lpersonal = false;
    int ntyp = 1;           // 1 address, 1001 own firm, 501 employee
    QString akt_ckey;       // number range of the customer number
    bool lautodebkred = false;
    bool address_changed = false;
    bool zf_changed = false;
    bool changed = false;
    QString firma;          // "Firma:" / "Zentrale" box
    bool firmaIstZentrale = false;
    // Values as read at opening, for the save's comparisons.
    QString strasseAlt, plzAlt, ortAlt;
    QStringList freifelderAlt;  // kdz_feld1..9
    bool kdzusatzNeu = false;   // the kdzusatz row was created at this opening
    std::optional<double> zahlungstage;  // "Ø Zahlung (Tage):"
    bool zahlungstageRot = false;
    // save
    bool fokusSuchbegriff = false;  // the last save stopped at the search term: focus goes there
};

}  // namespace mivo::masters
