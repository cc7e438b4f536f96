#pragma once

#include "articles/prices/Artikelliste.h"

#include <functional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles::prices {

// Runs `aendern` in one data session under the standard hooks and commits it. The run reports
// the count `aendern` returns; on any failure (thrown, or the commit refused) nothing is saved,
// the count is 0 and `fehler` says why. With `serverzeit` all rows carry one server time.
PreisLauf speicherlauf(db::Database& db, bool serverzeit, const std::function<int(db::DataSession&)>& aendern);

}  // namespace mivo::articles::prices
