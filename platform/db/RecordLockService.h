#pragma once

#include "platform/db/ConnectionInfo.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>
#include <utility>

namespace mivo::os { class ByteRangeLockFile; }

namespace mivo::db {

class Database;

// Locks that live as long as the process holding them: online rows, logical record locks,
// the one-workstation login, the last-instance test. PostgreSQL: session advisory locks on a
// dedicated connection; SQLite: byte-range locks on the companion file "<database>.locks".
// Either way the server or the kernel frees them when the process dies. A lock is named
// by a class (what kind of thing, 0..65535) and an id (0 .. 2^40-1); logical record locks
// have a key space of their own (see recordLockId).
class RecordLockService {
public:
    enum class Mode { Exclusive, Shared };
    struct Lock {
        int lockClass = 0;
        qint64 id = 0;
        Mode mode = Mode::Exclusive;
    };

    static std::unique_ptr<RecordLockService> open(const ConnectionInfo& info);
    ~RecordLockService();
    RecordLockService(const RecordLockService&) = delete;
    RecordLockService& operator=(const RecordLockService&) = delete;

    // Non-blocking. True when held now (also when this service held it already).
    bool tryLock(int lockClass, qint64 id, Mode mode = Mode::Exclusive);
    // Tries again until held or waitMs passed: for locks others hold for a few statements only.
    bool lockWithin(int lockClass, qint64 id, int waitMs, Mode mode = Mode::Exclusive);
    void release(int lockClass, qint64 id);
    void releaseAll();
    bool holds(int lockClass, qint64 id) const;
    // PostgreSQL: whether the lock connection still stands. When it broke, the server has
    // dropped every lock of this service.
    bool connectionAlive();
    // When the lock connection broke: opens a new one and takes every lock this service held
    // again. Returns the locks that could not be taken again (someone else took them
    // meanwhile, or no new connection could be had); they are no longer held. Empty while
    // the connection stands, and always on SQLite, whose file locks cannot be lost.
    QVector<Lock> restoreAfterBreak();
    // Whether another holder has the lock: tries and releases at once.
    bool isLockedElsewhere(int lockClass, qint64 id);

    // Well-known lock classes.
    static constexpr int RecordLock = 1;    // logical record locks (recordLockId); id 0 serialises claims
    static constexpr int OnlineUser = 2;    // rows of the online users
    static constexpr int Instance = 3;      // shared by every running instance
    static constexpr int Update = 4;        // the schema update
    static constexpr int UserLogin = 5;     // one login of a user at a time (id = user)
    static constexpr int Job = 6;           // a tenant-wide periodic job running (id = its name's code)

    // The id of the logical record lock on one record: the table name as the lock rows store
    // it and the record's key. Equal for equal records in every process and program run;
    // records of different tables never share it while their tables' codes differ (distinct
    // for every table of the schema, checked by a test). Throws DbError for a key outside
    // 1 .. 2^32-1, which this key space cannot tell apart.
    static qint64 recordLockId(const QString& table, qint64 recordId);
    // The 30-bit code of a table name within recordLockId.
    static qint64 tableLockCode(const QString& table);
    // The key a (class, id) pair takes: the PostgreSQL advisory key or the byte offset.
    static qint64 lockKey(int lockClass, qint64 id);
    static QString companionFile(const QString& databaseFile);

private:
    RecordLockService() = default;
    Database& pg();
    bool lockNow(qint64 key, Mode mode, bool converting);

    ConnectionInfo info_;
    std::unique_ptr<Database> pg_;
    std::unique_ptr<os::ByteRangeLockFile> file_;
    QHash<qint64, Lock> held_;  // by key
};

}  // namespace mivo::db
