#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// The monthly completion quotas of a whole document, as the page "Quoten" lists them.

inline constexpr const char* kQuoten = "auftragquoten";

// Whether one of the document's quotas belongs to a position: then the document may no longer
// be quoted as a whole.
bool positionenQuotiert(db::Database& database, qint64 aufnid);
QString positionenQuotiertText();

// The document's own quotas (no position) in the session's cursor `auftragquoten`, ordered by
// year and month. An open cursor holding edits keeps them and is returned as it is.
db::Cursor& belegQuoten(db::DataSession& session, qint64 aufnid);

}  // namespace mivo::sales
