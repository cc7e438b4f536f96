#pragma once

#include "frame/core/AppContext.h"

namespace mivo::db {
class Catalog;
class Database;
}

namespace mivo::frame {

// The table layouts every tenant connection works with. The schema registers its registry
// here at start-up (the frame cannot know it); null leaves connections without a catalog.
void setTenantCatalog(const db::Catalog* catalog);

// The engine's session options of the process as settings of a tenant connection: how long
// a locked row or table is waited for before the operation fails, and the tenant catalog.
void applySessionOptions(db::Database& db, const SessionOptions& options);

}  // namespace mivo::frame
