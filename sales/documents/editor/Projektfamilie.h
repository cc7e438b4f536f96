#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The documents whose positions are linked to each other through the positions' source links
// (`adt_nadtid0` ... `adt_nadtid6`), followed up and down from the document's positions, the
// document itself always among them; ids ascending. Each document is visited once, so a cycle
// in the links ends.
std::vector<qint64> positionsfamilie(db::Database& database, qint64 naufid);

// The documents the project monitor shows for `naufid`: the position family, with
// `nurFamilie` false extended once by the documents whose `auf_ndach` names a member or that a
// member's `auf_ndach` names, each with its own position family. Ids ascending.
std::vector<qint64> projektbelege(db::Database& database, qint64 naufid, bool nurFamilie);

// One node of the monitor's tree, in display order: a node is the child of the last node
// before it with a smaller level. Data > 0 names a document, < 0 minus a position, 0 a kind;
// `art` is the kind code of the node's document (0 for a kind node); `eigen` marks the
// monitor's own document and its positions.
struct ProjektKnoten {
    QString text;
    int ebene = 0;
    qint64 daten = 0;
    int art = 0;
    bool eigen = false;
};

// The kind nodes in their fixed order ("Anfragen" 9, "Angebote" 10, "Aufträge" 11,
// "Lieferschein" 14, "Rechnungen" 13, "Gutschriften" 51, "Packzettel" 1414), each followed by
// its documents in number order and each document by its positions in position-number order.
// Documents of other kinds are left out. The feature switch "Änderungen ProjectScreen" = "1"
// keeps to the position family. Empty for `naufid` 0.
std::vector<ProjektKnoten> projektbaum(db::Database& database, qint64 naufid);

// What a double click on a node may open: the document (and the position for a position
// node), whether right 24 on one of the document's rights keys allows opening and right 2
// editing, and the last key examined. `aufid` 0: a kind node or a position that is gone.
struct ProjektZiel {
    qint64 aufid = 0;
    qint64 adtid = 0;
    int art = 0;
    bool oeffnen = false;
    bool nurLesen = true;
    QString ckey;
};
// The rights keys are the keys of the kind's folders the document is filed in, else the keys
// of the navigator registry's entries of that kind.
ProjektZiel projektZiel(db::Database& database, qint64 daten, int art);

// Opens the node's document or position modally within the user's rights, with the navigator
// globals (`akt_ckey`, `akt_ntyp`, `lreadonly`) set for the opening and restored afterwards.
// Missing rights open nothing and say nothing. True when a form was shown.
bool projektKnotenOeffnen(db::Database& database, qint64 daten, int art);

}  // namespace mivo::sales
