#include "platform/db/SharedCreate.h"

#include "platform/db/Database.h"

namespace mivo::db {

namespace {
// The two-key form of advisory locks: a key space apart from the record locks' single keys.
constexpr int kLockClass = 0x6d69766f;  // "mivo"
constexpr int kLockSharedCreate = 1;
}  // namespace

void createShared(Database& db, const std::function<void()>& create) {
    if (db.engine() != Engine::PostgreSQL) {
        create();
        return;
    }
    Transaction tx(db);
    db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kLockClass, kLockSharedCreate});
    create();
    tx.commit();
}

}  // namespace mivo::db
