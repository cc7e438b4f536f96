#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

// Renumbering the positions of one document: the new numbers are worked out from a reading
// of the stored positions, and written in one transaction only while that reading still holds.
namespace mivo::sales {

class SalesDocument;

struct PosNummer {
    qint64 id = 0;
    QString nummer;   // as stored
    qint64 gruppe = 0;
};

struct NeueNummer {
    qint64 id = 0;
    QString alt;
    QString neu;
};

// "Zwischenfügen" above the position numbered `ausgewaehlt`: that position and the following
// ones of the same parent (text order) move up by one step, gaps closed, sub-positions carried
// behind their parent. A level value wider than its level's width widens the number.
std::vector<NeueNummer> einfuegenNummern(const std::vector<PosNummer>& positionen, const QString& ausgewaehlt, int schritt);

// `neworder`: the top-level positions in the order of the tree (positions without group first,
// then the groups in `gruppenFolge`, each group's positions in text order) numbered step by
// step; sub-positions carried behind their parent's new number.
std::vector<NeueNummer> neuordnenNummern(const std::vector<PosNummer>& positionen, const std::vector<qint64>& gruppenFolge,
                                         int schritt);

// The stored live positions of a document, as the renumbering read them.
struct PositionsStand {
    qint64 aufid = 0;
    std::vector<PosNummer> positionen;
};
PositionsStand positionsStand(db::Database& database, qint64 aufid);

// Writes the new numbers in one transaction, only while every position of the document still
// has the number `gelesen` holds and no position came or went. Otherwise (another workstation
// saved a position meanwhile) nothing is written and the user is told. True when written.
bool umnummerieren(db::Database& database, const PositionsStand& gelesen, const std::vector<NeueNummer>& neu);

// The numbering step of the document: the customer's `adr_nschritte`, else the global
// setting "schritte", else 1.
int belegSchritt(SalesDocument& doc);

}  // namespace mivo::sales
