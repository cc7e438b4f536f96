#pragma once

#include "frame/core/AppContext.h"

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The engine's session options of the process as settings of a tenant connection: how long
// a locked row or table is waited for before the operation fails.
void applySessionOptions(db::Database& db, const SessionOptions& options);

}  // namespace mivo::frame
