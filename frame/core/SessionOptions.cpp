#include "frame/core/SessionOptions.h"

#include "platform/db/Database.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {
const db::Catalog*& catalogSlot() {
    static const db::Catalog* catalog = nullptr;
    return catalog;
}
}  // namespace

void setTenantCatalog(const db::Catalog* catalog) { catalogSlot() = catalog; }

namespace {
const hooks::Declaration kHooks("frame", {{"tenantCatalog", [] { return catalogSlot() != nullptr; }}});
}  // namespace

void applySessionOptions(db::Database& db, const SessionOptions& options) {
    const int waitMs = qMax(0, options.lockRetrySeconds) * 1000;
    if (db.engine() == db::Engine::SQLite)
        db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(waitMs));
    else
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(waitMs));
    if (catalogSlot() && !db.catalog())
        db.setCatalog(catalogSlot());
}

}  // namespace mivo::frame
