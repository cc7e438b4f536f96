#pragma once

#include "stock/StockContext.h"

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings::forms {

// The posting context of a form: the logged-in user, the posting settings of the settings
// layers, the status line.
StockContext buchungskontext(db::Database& db);

}  // namespace mivo::stock::postings::forms
