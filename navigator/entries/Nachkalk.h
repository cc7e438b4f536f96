#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::navigator {

// The post-costing routine of order costing for one order (position none, no period, storing
// on): writes the order's calculation results in the given session and open transaction;
// returns an empty text or the German reason. Registered by its subsystem at start.
using PostCosting = std::function<QString(db::DataSession& session, qint64 order)>;
void registerPostCosting(PostCosting routine);  // empty: unregisters

// The navigator's `nachkalk`: recalculates the post-costing of the orders of the marked rows,
// in list order (an order marked twice is recalculated twice), each in a transaction of its
// own; an order that no longer exists is passed over, a failure is reported and the batch goes
// on. `wait` shows "Nachkalkulation <n> von <N> wird berechnet...". Returns false when nothing
// is marked or the routine is not available (then nothing is written). Requests the full
// requery of the list at the end.
bool nachkalk(db::Database& db, const std::vector<qint64>& markedOrders, int userId, const std::function<void(const QString&)>& wait = {});

}  // namespace mivo::navigator
