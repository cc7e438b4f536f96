#include "frame/core/SessionOptions.h"

#include "platform/db/Database.h"

namespace mivo::frame {

void applySessionOptions(db::Database& db, const SessionOptions& options) {
    const int waitMs = qMax(0, options.lockRetrySeconds) * 1000;
    if (db.engine() == db::Engine::SQLite)
        db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(waitMs));
    else
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(waitMs));
}

}  // namespace mivo::frame
