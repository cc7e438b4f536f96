#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// The position text of place i (from 1): three digits with leading zeros, "001"; from place
// 1000 on as many digits as the place has ("1000"), so the order of the texts stays the order
// of the places.
QString positionsText(int platz);

// Renumbers the lines of the buffer `alias` in the order given by their keys: the line at place
// i gets `stu_cpos` = positionsText(i) and `stu_nsort` = i; a key without a line in the buffer
// is passed over, its place used up. Then every pending change of the buffer is committed with
// the shared save routine and the buffer stands on its first row. False when the save failed
// (told by the save routine; the buffer keeps the changes).
bool sortierenUebernehmen(db::DataSession& session, const QString& alias, const std::vector<qint64>& reihenfolge);

}  // namespace mivo::articles::bom
