#pragma once

#include "platform/db/Decimal.h"
#include "sales/documents/ZaehlendePosition.h"

#include <QHash>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

struct SummenGruppe {
    qint64 id = 0;      // pog_nid
    qint64 eltern = 0;  // pog_npogid; 0 or a group outside the list: a top group
};

struct SummenPosten {
    qint64 gruppe = 0;  // adt_npogid
    db::Decimal betrag; // quantity × unit price, rounded to cents
    PositionsArt art;
};

// The sum of every group: its own positions that count by the totals' rule plus the sums of
// its child groups, bottom-up through any depth. A parent link that would make a group its
// own ancestor is cut there, so each position is counted once.
QHash<qint64, db::Decimal> gruppenSummen(const std::vector<SummenGruppe>& gruppen, const std::vector<SummenPosten>& posten,
                                         bool mitOhneBerechnung);

// Within the save's transaction, after the buffers were written: positions naming a group the
// document does not have are moved out of groups (adt_npogid 0), and every group's sum of the
// stored positions is written to pog_npreis where it differs. Throws on a failed write.
// Returns whether positions were moved.
bool gruppensummenSpeichern(db::DataSession& session, qint64 naufid);

// After the save's commit: the session's cursors over the groups (and, when positions were
// moved, over the positions) are read again unless they hold edits, keeping their current row,
// so that the rows written by the step do not count as changed elsewhere at the next commit.
void gruppenNachladen(db::DataSession& session, bool positionenVerschoben);

}  // namespace mivo::sales
