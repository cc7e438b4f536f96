#pragma once

#include "sales/followup/TakeOver.h"

#include <utility>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales::followup {

// The groups and positions of the master order (the first stored document of kind 1130) join
// the work list and the group list `gruppen` of an order made from an offer: the source's
// groups one level down; commercial groups (kind 1) on top, each later one above the earlier,
// plain (0) and technical (2) ones at the end, every group as a ticked group row followed by
// its positions. The last commercial group becomes the parent of the plain top groups and the
// group of every ungrouped row. Only the lists change; returns the master order, 0 when none.
qint64 stammpositionenEinfuegen(db::Database& database, db::Cursor& gruppen, std::vector<Zeile>& liste);

// The copied groups in `zielgruppen` (every group of the target, the new ones appended) name
// their parents by the copies: for each map entry (source group, its copy or 0) in order, the
// groups whose parent is the source group take the copy. With `einordnen` a group put under a
// parent gets the sort number after the highest of that parent and its children (pending
// changes included), and level 0 when it lost its parent. A new group whose parent was not
// taken is top-level afterwards.
void gruppenVerschachteln(db::Cursor& zielgruppen, const std::vector<std::pair<qint64, qint64>>& altneu, bool einordnen);

}  // namespace mivo::sales::followup
