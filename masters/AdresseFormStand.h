#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
}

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

// Type codes of the form (`ntyp`).
inline constexpr int kTypAdresse = 1;
inline constexpr int kTypPersonal = 501;
inline constexpr int kTypEigeneFirma = 1001;

// The communication cursor of one kind 1 to 6: "curkomm1" .. "curkomm6".
inline QString kommCursorName(int kind) { return QStringLiteral("curkomm%1").arg(kind); }

// How the form stands apart: a contact and a head office have looks of their own.
enum class AdressAnsicht { Normal, Ansprechpartner, Zentrale };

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

    // What the opening decided for the widgets.
    qint64 nMotorId = 0;          // > 0: the flex page is active and shows this row
    QString caption;              // search term - street - postcode city (" *" once changed)
    QString firmaBeschriftung;    // label of the firm box: "Firma:" or "Zentrale"
    bool flexSeite = false;       // flex definitions exist: the flex page stays
    QString flexSeiteText;        // its caption (global setting "Flex-Zusatz")
    bool freifeldAuswahlVerborgen = false;  // employee: the nine choice-list buttons are hidden
    bool kundenNrVerborgen = false;         // contact: customer number box and label hidden
    AdressAnsicht ansicht = AdressAnsicht::Normal;
    QStringList entfernteSeiten;  // captions of the pages the kind removes
    QString anrede;               // salutation the master "anrede" stands on
    bool anredePerson = false;    // its letter phrase holds "%": person captions

    // Choice lists of the free fields 1..9, filled once by combosource.
    std::array<std::optional<QStringList>, 9> freifeldAuswahl;
    // Per free field whether its choice list restricts it to its entries (none: no list), read
    // once by checkauswahl; dropped when the lists are edited.
    std::optional<std::array<std::optional<bool>, 9>> freifeldNurAuswahl;
    // The reason dialog of journal kind 3 (journal2): the form sets it; it edits the new row
    // (current in the cursor) before the row is committed. Empty: no reason is asked.
    std::function<void(db::Cursor& journal)> journal2;

    // save
    bool fokusSuchbegriff = false;  // the last save stopped at the search term: focus goes there
};

}  // namespace mivo::masters
