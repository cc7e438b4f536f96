#pragma once

#include "platform/db/Value.h"

#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// Stored rows changed or deleted through a session's buffers, so that they are written with the
// session's next commit and reverted with it. A row already held by one of the session's table
// cursors is read and changed there, never buffered a second time (two buffers of one row would
// conflict at the commit).
namespace mivo::sales::puffer {

// Keys of the live rows of `table` whose `field` is `value`, the buffers' version winning over
// the stored one: rows the buffers marked deleted or changed away are left out, rows appended or
// changed to the value are in. Ascending.
std::vector<qint64> mitWert(db::DataSession& session, const char* table, const char* field, qint64 value);

// The field of row `id` as the buffers hold it, else as stored (null when there is no such row).
db::Value wert(db::DataSession& session, const char* table, qint64 id, const char* field);

// The buffer holding row `id` of `table` with its current row set to it (the row is read into a
// cursor of its own when no buffer holds it). Throws db::DbError when there is no such row.
db::Cursor& zeile(db::DataSession& session, const char* table, qint64 id);

// Marks the rows deleted in the buffers (appended rows are then never written). The current row
// of a cursor holding one stays where it was.
void loeschen(db::DataSession& session, const char* table, const std::vector<qint64>& ids);

}  // namespace mivo::sales::puffer
