#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::navigator::lists {

class ResultSet;

// The rows of a shown list as a cursor of the session, every column with the kind the list
// gives it. With `markiert` (the ticked rows) the cursor carries `auswahl` (ticked or not) and,
// from the list's id column, `interne_id`, so that dialogs find the ticked rows as in the main
// list.
db::Cursor& alsCursor(db::DataSession& session, const QString& alias, const lists::ResultSet& rows,
                      const std::vector<int>* markiert);

}  // namespace mivo::navigator::lists
