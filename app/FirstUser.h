#pragma once

namespace mivo::db {
class Database;
}

namespace mivo::app {

// A new tenant gets its first user: the administrator (user 1, "ADMIN"), bound to the
// workstation that created the tenant, so that it logs in there without a password and can
// then give itself one and create the other users. Nothing happens when users exist.
void addFirstAdministrator(db::Database& db);

}  // namespace mivo::app
