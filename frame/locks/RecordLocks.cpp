#include "frame/locks/RecordLocks.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/RecordLockService.h"
#include "platform/hooks/HookCatalog.h"

#include <QSet>
#include <QVector>
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

namespace S = mivo::fields::sperren;

namespace {
using db::RecordLockService;

// Record ids are never 0, so id 0 of the record-lock class serves as the claim mutex: claims
// and the removal of ended rows write the rows one at a time.
constexpr qint64 kClaimMutex = 0;
constexpr int kMutexWaitMs = 3000;

QString dbDateTime(const QDateTime& when) {
    // An unknown time is stored as the empty date-time, never as NULL.
    return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("0001-01-01 00:00:00");
}

class ClaimMutex {
public:
    explicit ClaimMutex(RecordLockService& locks)
        : locks_(locks), held_(locks_.lockWithin(RecordLockService::RecordLock, kClaimMutex, kMutexWaitMs)) {}
    ~ClaimMutex() {
        if (held_) {
            try {
                locks_.release(RecordLockService::RecordLock, kClaimMutex);
            } catch (...) {
                // A broken lock connection has dropped the mutex already.
            }
        }
    }
    bool held() const { return held_; }

private:
    RecordLockService& locks_;
    bool held_ = false;
};

struct LockRow {
    qint64 id = 0;
    int user = 0;
};

QVector<LockRow> liveRows(db::Database& db, const QString& lockTable, qint64 recordId) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND row_deleted = %1 ORDER BY {}",
                                      S::spe_nid, S::spe_nuser, S::kTable, S::spe_ctabelle, S::spe_nrecno, S::spe_nid)
                              .arg(db.falseLiteral()),
                          {lockTable, recordId});
    QVector<LockRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toInt()});
    return rows;
}
}  // namespace

namespace {
RecordLocks*& processSlot() {
    static RecordLocks* locks = nullptr;
    return locks;
}
}  // namespace

RecordLocks* processRecordLocks() { return processSlot(); }
void setProcessRecordLocks(RecordLocks* locks) { processSlot() = locks; }

namespace {
const hooks::Declaration kHooks("frame", {{"processRecordLocks", [] { return processRecordLocks() != nullptr; }}});
}  // namespace

RecordLocks::RecordLocks(db::Database& db, RecordLockService& locks)
    : own_(db::Database::open(db.connectionInfo())), db_(*own_), locks_(locks) {}

RecordLocks::~RecordLocks() = default;

QString RecordLocks::lockTableName(const QString& table) { return table.trimmed().toUpper().left(20); }

QString RecordLocks::key(const QString& table, qint64 recordId) const {
    return lockTableName(table) + QLatin1Char('|') + QString::number(recordId);
}

bool RecordLocks::holds(const QString& table, qint64 recordId) const {
    return held_.contains(key(table, recordId));
}

bool RecordLocks::stillHeld(const QString& table, qint64 recordId) {
    checkConnection();
    return holds(table, recordId);
}

void RecordLocks::checkConnection() {
    const QVector<RecordLockService::Lock> lost = locks_.restoreAfterBreak();
    QSet<qint64> lostIds;
    for (const RecordLockService::Lock& lock : lost)
        if (lock.lockClass == RecordLockService::RecordLock)
            lostIds.insert(lock.id);
    if (lostIds.isEmpty())
        return;
    QVector<Held> gone;
    for (auto it = held_.begin(); it != held_.end();) {
        if (lostIds.contains(it->lockId)) {
            gone.push_back(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    const auto handlers = lostHandlers_;  // a handler may remove itself
    for (const Held& h : gone)
        for (const auto& [token, handler] : handlers)
            handler(h.table, h.recordId);
}

RecordLocks::Claim RecordLocks::claim(const QString& table, qint64 recordId, int user, const QDateTime& now) {
    checkConnection();
    Claim result;
    const QString name = lockTableName(table);
    if (const auto it = held_.constFind(key(table, recordId)); it != held_.constEnd()) {
        result.status = Status::HeldByMe;
        result.rowId = it->rowId;
        result.holderUser = user;
        return result;
    }
    const qint64 lockId = RecordLockService::recordLockId(name, recordId);
    ClaimMutex mutex(locks_);
    if (!mutex.held())
        return result;  // another claimant is stuck; report busy rather than risk two holders
    const QVector<LockRow> rows = liveRows(db_, name, recordId);
    if (!locks_.tryLock(RecordLockService::RecordLock, lockId)) {
        if (!rows.isEmpty()) {
            result.rowId = rows.front().id;
            result.holderUser = rows.front().user;
        }
        return result;
    }
    // Held now: any live row of the record is left by an ended holder and is taken over.
    qint64 taken = 0;
    try {
        for (const LockRow& row : rows) {
            if (taken) {  // a second row for the same record: left over from an earlier layout
                db_.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", S::kTable, S::spe_nid), {row.id});
                continue;
            }
            const QSqlQuery update = db_.exec(
                db::sqlText(
                    u"UPDATE {} SET {} = ?, {} = ?, row_version = row_version + 1 WHERE {} = ? AND row_deleted = %1",
                    S::kTable, S::spe_nuser, S::spe_time, S::spe_nid)
                    .arg(db_.falseLiteral()),
                {user, dbDateTime(now), row.id});
            if (update.numRowsAffected() == 1)
                taken = row.id;
        }
        if (!taken) {
            taken = db_.nextId(S::kTable, S::spe_nid);
            db_.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?)", S::kTable, S::spe_nid,
                                 S::spe_nuser, S::spe_ctabelle, S::spe_nrecno, S::spe_time),
                     {taken, user, name, recordId, dbDateTime(now)});
        }
    } catch (...) {
        locks_.release(RecordLockService::RecordLock, lockId);
        throw;
    }
    held_.insert(key(table, recordId), Held{name, recordId, taken, lockId});
    result.status = Status::Held;
    result.rowId = taken;
    result.holderUser = user;
    return result;
}

void RecordLocks::markReleased(qint64 rowId) {
    // Released rows are marked deleted, never reused; the last instance empties the table.
    db_.exec(db::sqlText(u"UPDATE {} SET row_deleted = %1, row_version = row_version + 1 WHERE {} = ?", S::kTable,
                         S::spe_nid)
                 .arg(db_.trueLiteral()),
             {rowId});
}

void RecordLocks::release(const QString& table, qint64 recordId) {
    const auto it = held_.find(key(table, recordId));
    if (it == held_.end())
        return;
    const Held h = *it;
    held_.erase(it);
    // The lock goes even when its row cannot be marked: a row without holder is taken over.
    try {
        markReleased(h.rowId);
    } catch (...) {
        locks_.release(RecordLockService::RecordLock, h.lockId);
        throw;
    }
    locks_.release(RecordLockService::RecordLock, h.lockId);
}

bool RecordLocks::saveThenRelease(const QString& table, qint64 recordId, const std::function<bool()>& save) {
    if (save && !save())
        return false;
    release(table, recordId);
    return true;
}

int RecordLocks::releaseAll() {
    int released = 0;
    const auto all = held_.values();
    held_.clear();
    for (const Held& h : all) {
        try {
            markReleased(h.rowId);
            ++released;
        } catch (...) {
            // The lock goes anyway; the row is free for the next claimant.
        }
        try {
            locks_.release(RecordLockService::RecordLock, h.lockId);
        } catch (...) {
            // A broken lock connection has dropped it already.
        }
    }
    return released;
}

int RecordLocks::addLostHandler(LostHandler handler) {
    const int token = nextToken_++;
    lostHandlers_.emplace(token, std::move(handler));
    return token;
}

void RecordLocks::removeLostHandler(int token) { lostHandlers_.erase(token); }

int removeEndedLocksOfUser(db::Database& db, RecordLockService& locks, int userId) {
    ClaimMutex mutex(locks);
    if (!mutex.held())
        return 0;  // the next ending instance or the last one removes them
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", S::spe_nid,
                                      S::spe_ctabelle, S::spe_nrecno, S::kTable, S::spe_nuser)
                              .arg(db.falseLiteral()),
                          {userId});
    struct Row {
        qint64 id;
        QString table;
        qint64 recordId;
    };
    QVector<Row> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), RecordLocks::lockTableName(q.value(1).toString()),
                        q.value(2).toLongLong()});
    int removed = 0;
    for (const Row& row : rows) {
        // A record another running instance holds (a form open there) keeps its row.
        qint64 lockId = 0;
        try {
            lockId = RecordLockService::recordLockId(row.table, row.recordId);
        } catch (const db::DbError&) {
            lockId = 0;  // no claim makes such a row: nobody can hold it
        }
        if (lockId) {
            if (locks.holds(RecordLockService::RecordLock, lockId) ||
                !locks.tryLock(RecordLockService::RecordLock, lockId))
                continue;
        }
        try {
            db.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", S::kTable, S::spe_nid), {row.id});
            ++removed;
        } catch (...) {
            if (lockId)
                locks.release(RecordLockService::RecordLock, lockId);
            throw;
        }
        if (lockId)
            locks.release(RecordLockService::RecordLock, lockId);
    }
    return removed;
}

}  // namespace mivo::frame
