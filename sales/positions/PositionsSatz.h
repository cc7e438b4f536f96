#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The position record `auftragdetail` with its side record `adtzusatz`: the prefix rule of the
// position hierarchy and the one side record per position.
namespace mivo::sales {

// True when `nummer` names a sub-position (any depth) of the position numbered `eltern`:
// its trimmed text begins with the parent's trimmed text and a point. Exact, case-sensitive.
bool istUnterposition(const QString& eltern, const QString& nummer);

// Ids of the live positions of document `aufid` that are sub-positions of `nummer`, in number order.
std::vector<qint64> unterpositionen(db::Database& database, qint64 aufid, const QString& nummer);

// The side record of position `adtid` in the session's cursor `alias`, current row set to it.
// When the position has none, one is appended to the buffer (committed with the caller's save).
db::Cursor& seitensatz(db::DataSession& session, const QString& alias, qint64 adtid);

}  // namespace mivo::sales
