#pragma once

#include "articles/bom/Zeilenpreise.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// One node of the tree page, in the order of adding (its position is its index).
struct Baumknoten {
    int ebene = 1;        // 1 top-level line; a sub-node `stufe` + 2
    QStringList zellen;   // one text per shown column
    qint64 id = 0;        // the line id (node data)
    bool rot = false;     // new, unchecked revision (with its colouring on)
    bool unterstrichen = false, durchgestrichen = false, fett = false;
    QString fracht;       // top-level: "X" when the stored and the master purchase price differ by a cent, else "O"
    int pa = 0, bs = 0;   // pictures 1 to 6 in the columns "PA" and "BS"; 0 when that column is hidden
    int eltern = -1;      // the position of the node it stands under (-1: top level)
};

struct BaumAufruf {
    qint64 owner = 0;
    qint64 grpid = -1;               // the cost type chosen; ≤ 0 "Gesamt"
    bool ekVerborgen = false;        // `ldarfnichtekpreis`
    bool neueRevFarblich = false;    // `lneuerevfarblich`
    bool revision = false;           // `lrevintree`
    bool extraSpalten = false;       // "Lohn" and "Herstellkosten"
    QStringList spalten;             // the shown columns in order
    // `getsolllohnkosten(line, quantity)`, asked only with the extra columns.
    std::function<Decimal(qint64, const Decimal&)> lohn;
    Seitenpuffer puffer;
};

struct BaumAufbau {
    std::vector<Baumknoten> knoten;
    int letzterOberknoten = -1;
    int paSpalte = -1, bsSpalte = -1;  // among the shown columns, from 0; -1 hidden
};

// `treerefresh`'s data: `curstueckliste` from the page's buffer (top-level lines of the cost
// type), then per row its explosion (a calculation article: its stored sub-lines through
// `rekursion_stl`), every node with its cell texts (`werte_einlesen`, `subwerte_einlesen`:
// characters trimmed with ";" as ",", numbers German with two decimals) and attributes.
// Components are read once for all rows.
BaumAufbau baumAufbauen(db::DataSession& session, const BaumAufruf& aufruf);

// A cell's text: a number with grouping and two decimals, a text trimmed with ";" as ",".
QString zelltext(const db::Value& wert);

}  // namespace mivo::articles::bom
