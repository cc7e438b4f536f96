#pragma once

#include "platform/db/ConnectionInfo.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>

namespace mivo::os { class ByteRangeLockFile; }

namespace mivo::db {

class Database;

// Locks that live as long as the process holding them: online rows, logical record locks,
// the one-workstation login, the last-instance test. PostgreSQL: session advisory locks on a
// dedicated connection; SQLite: byte-range locks on the companion file "<database>.locks".
// Either way the server or the kernel frees them when the process dies. A lock is named
// by a class (what kind of thing, 0..65535) and an id (0 .. 2^40-1).
class RecordLockService {
public:
    enum class Mode { Exclusive, Shared };

    static std::unique_ptr<RecordLockService> open(const ConnectionInfo& info);
    ~RecordLockService();
    RecordLockService(const RecordLockService&) = delete;
    RecordLockService& operator=(const RecordLockService&) = delete;

    // Non-blocking. True when held now (also when this service held it already).
    bool tryLock(int lockClass, qint64 id, Mode mode = Mode::Exclusive);
    void release(int lockClass, qint64 id);
    void releaseAll();
    bool holds(int lockClass, qint64 id) const;
    // PostgreSQL: whether the lock connection still stands. When it broke, the server has
    // dropped every lock of this service: the caller reopens and takes them anew.
    bool connectionAlive();
    // Whether another holder has the lock: tries and releases at once.
    bool isLockedElsewhere(int lockClass, qint64 id);

    // Well-known lock classes.
    static constexpr int RecordLock = 1;    // logical record locks (table row ids)
    static constexpr int OnlineUser = 2;    // rows of the online users
    static constexpr int Instance = 3;      // shared by every running instance
    static constexpr int Update = 4;        // the schema update

    // The key a (class, id) pair takes: the PostgreSQL advisory key or the byte offset.
    static qint64 lockKey(int lockClass, qint64 id);
    static QString companionFile(const QString& databaseFile);

private:
    RecordLockService() = default;
    std::unique_ptr<Database> pg_;
    std::unique_ptr<os::ByteRangeLockFile> file_;
    QHash<qint64, Mode> held_;
};

}  // namespace mivo::db
