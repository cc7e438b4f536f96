#include "platform/db/RecordLockService.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/ByteRangeLock.h"

namespace mivo::db {

qint64 RecordLockService::lockKey(int lockClass, qint64 id) {
    return (qint64(lockClass & 0xffff) << 40) | (id & ((qint64(1) << 40) - 1));
}

QString RecordLockService::companionFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".locks");
}

std::unique_ptr<RecordLockService> RecordLockService::open(const ConnectionInfo& info) {
    std::unique_ptr<RecordLockService> s(new RecordLockService);
    if (info.engine == Engine::PostgreSQL) {
        // Its own connection: session locks must not share a life with pooled or
        // transactional work, and die with this connection (and with the process).
        s->pg_ = Database::open(info);
    } else {
        s->file_ = std::make_unique<os::ByteRangeLockFile>();
        if (!s->file_->open(companionFile(info.path)))
            throw DbError(DbErrorKind::Connection, s->file_->errorText());
    }
    return s;
}

RecordLockService::~RecordLockService() {
    try {
        releaseAll();
    } catch (...) {
        // The connection or the file closes next and frees every lock anyway.
    }
}

bool RecordLockService::tryLock(int lockClass, qint64 id, Mode mode) {
    const qint64 key = lockKey(lockClass, id);
    const auto it = held_.find(key);
    const bool converting = it != held_.end();
    if (converting && it.value() == mode)
        return true;
    // A change of mode keeps the lock held in the old mode when the new one is refused.
    bool ok = false;
    if (pg_) {
        ok = pg_->scalar(mode == Mode::Exclusive ? QStringLiteral("SELECT pg_try_advisory_lock(?)")
                                                 : QStringLiteral("SELECT pg_try_advisory_lock_shared(?)"),
                         {key})
                 .toBool();
        if (ok && converting)  // the session's own locks never conflict: drop the old one
            pg_->exec(mode == Mode::Exclusive ? QStringLiteral("SELECT pg_advisory_unlock_shared(?)")
                                              : QStringLiteral("SELECT pg_advisory_unlock(?)"),
                      {key});
    } else {
        ok = file_->tryLock(key, 1, mode == Mode::Exclusive);
    }
    if (ok)
        held_.insert(key, mode);
    return ok;
}

void RecordLockService::release(int lockClass, qint64 id) {
    const qint64 key = lockKey(lockClass, id);
    const auto it = held_.find(key);
    if (it == held_.end())
        return;
    if (pg_)
        pg_->exec(it.value() == Mode::Exclusive ? QStringLiteral("SELECT pg_advisory_unlock(?)")
                                                : QStringLiteral("SELECT pg_advisory_unlock_shared(?)"),
                  {key});
    else
        file_->unlock(key, 1);
    held_.erase(it);
}

void RecordLockService::releaseAll() {
    if (held_.isEmpty())
        return;
    if (pg_)
        pg_->exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    else
        for (auto it = held_.begin(); it != held_.end(); ++it)
            file_->unlock(it.key(), 1);
    held_.clear();
}

bool RecordLockService::holds(int lockClass, qint64 id) const { return held_.contains(lockKey(lockClass, id)); }

bool RecordLockService::connectionAlive() {
    if (!pg_)
        return file_ && file_->isOpen();
    try {
        return pg_->scalar(QStringLiteral("SELECT 1")).toInt() == 1;
    } catch (const DbError&) {
        return false;
    }
}

bool RecordLockService::isLockedElsewhere(int lockClass, qint64 id) {
    if (holds(lockClass, id))
        return false;
    if (!tryLock(lockClass, id, Mode::Exclusive))
        return true;
    release(lockClass, id);
    return false;
}

}  // namespace mivo::db
