#include "platform/db/RecordLockService.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/ByteRangeLock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace mivo::db {

namespace {
constexpr qint64 kClassIdBits = 40;
// Record locks lie above every (class, id) key: those stay below 2^56.
constexpr qint64 kRecordRegion = qint64(1) << 62;
constexpr qint64 kRecordIdBits = 32;
constexpr qint64 kTableCodeBits = 30;
}  // namespace

qint64 RecordLockService::lockKey(int lockClass, qint64 id) {
    if (lockClass == RecordLock)
        return kRecordRegion | (id & (kRecordRegion - 1));
    return (qint64(lockClass & 0xffff) << kClassIdBits) | (id & ((qint64(1) << kClassIdBits) - 1));
}

qint64 RecordLockService::tableLockCode(const QString& table) {
    // FNV-1a over the name's bytes: the same in every process and run, unlike qHash.
    quint64 h = 14695981039346656037ull;
    for (const char c : table.toUtf8()) {
        h ^= quint64(static_cast<unsigned char>(c));
        h *= 1099511628211ull;
    }
    h ^= (h >> kTableCodeBits) ^ (h >> (2 * kTableCodeBits));
    return qint64(h & ((quint64(1) << kTableCodeBits) - 1));
}

qint64 RecordLockService::recordLockId(const QString& table, qint64 recordId) {
    if (recordId < 1 || recordId >= (qint64(1) << kRecordIdBits))
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Der Datensatz %1 der Tabelle %2 kann nicht gesperrt werden: die Nummer liegt "
                                     "außerhalb des Bereichs der Sperren.")
                          .arg(recordId)
                          .arg(table));
    return (tableLockCode(table) << kRecordIdBits) | recordId;
}

QString RecordLockService::companionFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".locks");
}

std::unique_ptr<RecordLockService> RecordLockService::open(const ConnectionInfo& info) {
    std::unique_ptr<RecordLockService> s(new RecordLockService);
    s->info_ = info;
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

Database& RecordLockService::pg() {
    if (!pg_)
        pg_ = Database::open(info_);  // after a break that could not be mended at once
    return *pg_;
}

bool RecordLockService::lockNow(qint64 key, Mode mode, bool converting) {
    if (!file_) {
        Database& db = pg();
        const bool ok = db.scalar(mode == Mode::Exclusive ? QStringLiteral("SELECT pg_try_advisory_lock(?)")
                                                          : QStringLiteral("SELECT pg_try_advisory_lock_shared(?)"),
                                  {key})
                            .toBool();
        if (ok && converting)  // the session's own locks never conflict: drop the old one
            db.exec(mode == Mode::Exclusive ? QStringLiteral("SELECT pg_advisory_unlock_shared(?)")
                                            : QStringLiteral("SELECT pg_advisory_unlock(?)"),
                    {key});
        return ok;
    }
    return file_->tryLock(key, 1, mode == Mode::Exclusive);
}

bool RecordLockService::tryLock(int lockClass, qint64 id, Mode mode) {
    const qint64 key = lockKey(lockClass, id);
    const auto it = held_.find(key);
    const bool converting = it != held_.end();
    if (converting && it.value().mode == mode)
        return true;
    // A change of mode keeps the lock held in the old mode when the new one is refused.
    if (!lockNow(key, mode, converting))
        return false;
    held_.insert(key, Lock{lockClass, id, mode});
    return true;
}

bool RecordLockService::lockWithin(int lockClass, qint64 id, int waitMs, Mode mode) {
    QElapsedTimer timer;
    timer.start();
    while (!tryLock(lockClass, id, mode)) {
        if (timer.elapsed() > waitMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

void RecordLockService::release(int lockClass, qint64 id) {
    const qint64 key = lockKey(lockClass, id);
    const auto it = held_.find(key);
    if (it == held_.end())
        return;
    const Mode mode = it.value().mode;
    held_.erase(it);  // not held afterwards even when the connection is gone
    if (!file_)
        pg().exec(mode == Mode::Exclusive ? QStringLiteral("SELECT pg_advisory_unlock(?)")
                                          : QStringLiteral("SELECT pg_advisory_unlock_shared(?)"),
                  {key});
    else
        file_->unlock(key, 1);
}

void RecordLockService::releaseAll() {
    if (held_.isEmpty())
        return;
    const auto keys = held_.keys();
    held_.clear();
    if (!file_)
        pg().exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    else
        for (const qint64 key : keys)
            file_->unlock(key, 1);
}

bool RecordLockService::holds(int lockClass, qint64 id) const { return held_.contains(lockKey(lockClass, id)); }

bool RecordLockService::connectionAlive() {
    if (file_)
        return file_->isOpen();
    if (!pg_)
        return false;
    try {
        return pg_->scalar(QStringLiteral("SELECT 1")).toInt() == 1;
    } catch (const DbError&) {
        return false;
    }
}

QVector<RecordLockService::Lock> RecordLockService::restoreAfterBreak() {
    if (file_ || connectionAlive())
        return {};
    // The server dropped every lock with the old session; each is taken anew, the instance
    // and online locks first, as at the start.
    const auto rank = [](const Lock& l) {
        return l.lockClass == Instance ? 0 : l.lockClass == OnlineUser ? 1 : 2;
    };
    QVector<Lock> previous = held_.values();
    std::sort(previous.begin(), previous.end(), [&](const Lock& a, const Lock& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.id < b.id;
    });
    held_.clear();
    pg_.reset();
    QVector<Lock> lost;
    try {
        pg_ = Database::open(info_);
    } catch (const DbError&) {
        return previous;  // nothing can be held without a connection
    }
    for (const Lock& lock : previous) {
        bool ok = false;
        try {
            ok = tryLock(lock.lockClass, lock.id, lock.mode);
        } catch (const DbError&) {
            ok = false;
        }
        if (!ok)
            lost.push_back(lock);
    }
    return lost;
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
