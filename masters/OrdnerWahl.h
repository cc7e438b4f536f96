#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// How the folder picker is opened: (ntype, lnocheck, lnummer, nwerid, lNichtPrüfen, lordnerwahl).
struct OrdnerAufruf {
    int ntype = 0;                 // 997: the folders of every article type
    bool lnocheck = false;         // folders only; a tree of one node is chosen without a dialog
    bool lnummer = false;          // only numbered folders (all when none of the type has one)
    std::optional<qint64> nwerid;  // plant filter; none: the current plant, 0: every plant
    bool lNichtPruefen = false;    // no right 8 and right 11 checks on the tree
    bool lordnerwahl = false;      // pure folder choice: no boxes, no number-range or right-1 test
};

// The caller variables the picker assigns; what a way of leaving does not name stays as the
// caller set it.
struct OrdnerErgebnis {
    qint64 nwohin = 0;
    QString ckey;
    QString ckategorie;
    int ntyp_ziel = 0;
    bool lkopie = true;
    bool lansprech = true;
    bool lnuransprech = false;
    bool labort = false;
    bool lverschieben = false;  // read only: the caller moves entries
};

// One node of the picker's tree: a folder, or a registry node (folderId 0).
struct OrdnerKnoten {
    qint64 folderId = 0;
    QString key;
    QString text;
    int type = 0;      // the folder's kat_ntyp, or the registry row's nstatus
    qint64 plant = 0;  // the folder's kat_nwerid
};

// The states of the three check boxes.
struct OrdnerBoxen {
    bool kopie = true;
    bool ansprech = true;
    bool nuransprech = false;
};

// The rules of the folder picker without its window: which boxes show, what each way of
// leaving assigns, and the checks of OK. Globals akt_ckey and akt_nwerid are the app context's.
class OrdnerWahl {
public:
    using Rights = std::function<bool(const QString& key, int right)>;
    using NumberRange = std::function<bool(const QString& key)>;  // the key has a range (get_maske)

    // `rights` defaults to the logged-in user's berechtigung, `numberRange` to get_maske on the
    // tenant database. Stores the folder at opening (akt_ckey).
    explicit OrdnerWahl(const OrdnerAufruf& aufruf, Rights rights = {}, NumberRange numberRange = {});
    // The number-range test of the tenant database.
    static NumberRange numberRangesOf(db::Database& db);

    const OrdnerAufruf& aufruf() const { return aufruf_; }
    const QString& ordnerBeiOeffnung() const { return startKey_; }
    // The plant the tree filters by (the current plant when none was passed).
    qint64 werk() const;

    bool kopieSichtbar() const { return !aufruf_.lnocheck && !aufruf_.lordnerwahl; }
    bool ansprechSichtbar() const { return aufruf_.ntype == 1 && !aufruf_.lordnerwahl; }

    // The tree decides alone: with lnocheck and exactly one node that node is chosen; an empty
    // tree gives folder 0 and the caller's key or `registryKey`. True when no dialog is needed.
    bool ohneDialog(const std::vector<OrdnerKnoten>& nodes, const QString& registryKey, OrdnerErgebnis& v) const;

    // OK on a node (null: none selected). False when the dialog stays open; the refusal was
    // told and nothing was assigned.
    bool ok(const OrdnerKnoten* node, const OrdnerBoxen& boxen, OrdnerErgebnis& v) const;
    void abbrechen(OrdnerErgebnis& v) const;
    void keineAuswahl(const OrdnerBoxen& boxen, OrdnerErgebnis& v) const;

private:
    // Hidden boxes give their defaults.
    OrdnerBoxen gezeigt(const OrdnerBoxen& boxen) const;

    OrdnerAufruf aufruf_;
    Rights rights_;
    NumberRange numberRange_;
    QString startKey_;
};

}  // namespace mivo::masters
