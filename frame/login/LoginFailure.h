#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"

#include <QString>

namespace mivo::frame {

// German messages for a login that cannot go on, naming the file or database concerned and
// what the user can do; the engine's text follows as detail.

// The tenant's key counter failed: the companion file "<database>.ids" (SQLite) or the table
// mivo_ids (PostgreSQL).
QString counterFailureText(const db::ConnectionInfo& info, const QString& detail);

// A step of the login failed on the tenant database (tables missing, a damaged or foreign
// file, the connection lost).
QString tenantFailureText(const db::ConnectionInfo& info, const db::DbError& error);

}  // namespace mivo::frame
