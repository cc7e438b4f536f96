#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales::followup {

// The heading of the group that gathers the copies of one source document: a supplement offer
// (the offer's own afz_nna, or for an order that of the document it was made from) as
// "<n>. Nachtragsangebot Nr. <number> v. <date>", otherwise the kind word, ": " and the number,
// for a delivery note followed by " vom " and its delivery date.
QString gruppenText(db::Database& database, qint64 beleg);

// A new group of the target document in `gruppen` (a table cursor over the target's groups):
// sorted after the highest of its groups not of status 2, under `eltern` (0: top level).
// Returns the group's key.
qint64 gruppeAnlegen(db::Database& database, db::Cursor& gruppen, qint64 ziel, const QString& text, qint64 eltern);

}  // namespace mivo::sales::followup
