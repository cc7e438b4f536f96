#include "frame/locks/RecordLocks.h"

#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QElapsedTimer>
#include <QThread>

namespace mivo::frame {

namespace {
using db::RecordLockService;

// Row keys are never 0, so id 0 of the record-lock class serves as the claim mutex.
constexpr qint64 kClaimMutex = 0;
constexpr int kMutexWaitMs = 3000;

QString dbDateTime(const QDateTime& when) {
    // An unknown time is stored as the empty date-time, never as NULL.
    return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("0001-01-01 00:00:00");
}

class ClaimMutex {
public:
    explicit ClaimMutex(RecordLockService& locks) : locks_(locks) {
        QElapsedTimer timer;
        timer.start();
        // Held only for a few statements by any claimant, so a short spin suffices.
        while (!(held_ = locks_.tryLock(RecordLockService::RecordLock, kClaimMutex))) {
            if (timer.elapsed() > kMutexWaitMs)
                break;
            QThread::msleep(2);
        }
    }
    ~ClaimMutex() {
        if (held_)
            locks_.release(RecordLockService::RecordLock, kClaimMutex);
    }
    bool held() const { return held_; }

private:
    RecordLockService& locks_;
    bool held_ = false;
};
}  // namespace

namespace {
RecordLocks*& processSlot() {
    static RecordLocks* locks = nullptr;
    return locks;
}
}  // namespace

RecordLocks* processRecordLocks() { return processSlot(); }
void setProcessRecordLocks(RecordLocks* locks) { processSlot() = locks; }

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

RecordLocks::Claim RecordLocks::claim(const QString& table, qint64 recordId, int user, const QDateTime& now) {
    Claim result;
    const QString name = lockTableName(table);
    if (const auto it = held_.constFind(key(table, recordId)); it != held_.constEnd()) {
        result.status = Status::HeldByMe;
        result.rowId = it.value();
        result.holderUser = user;
        return result;
    }
    ClaimMutex mutex(locks_);
    if (!mutex.held())
        return result;  // another claimant is stuck; report busy rather than risk two holders
    QSqlQuery q = db_.exec(QStringLiteral("SELECT spe_nid, spe_nuser FROM sperren WHERE spe_ctabelle = ? AND "
                                          "spe_nrecno = ? AND row_deleted = %1 ORDER BY spe_nid")
                               .arg(db_.falseLiteral()),
                           {name, recordId});
    QVector<QPair<qint64, int>> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toInt()});
    qint64 taken = 0;
    for (const auto& [rowId, rowUser] : rows) {
        if (!locks_.tryLock(RecordLockService::RecordLock, rowId)) {
            if (taken)
                locks_.release(RecordLockService::RecordLock, taken);
            result.rowId = rowId;
            result.holderUser = rowUser;
            return result;
        }
        if (!taken) {
            taken = rowId;
            continue;
        }
        // A second free row for the same record: left over from an earlier layout; removed.
        db_.exec(QStringLiteral("DELETE FROM sperren WHERE spe_nid = ?"), {rowId});
        locks_.release(RecordLockService::RecordLock, rowId);
    }
    try {
        if (taken) {
            db_.exec(QStringLiteral("UPDATE sperren SET spe_nuser = ?, spe_time = ?, row_version = row_version + 1 "
                                    "WHERE spe_nid = ?"),
                     {user, dbDateTime(now), taken});
        } else {
            taken = db_.nextId(QStringLiteral("sperren"), QStringLiteral("spe_nid"));
            if (!locks_.tryLock(RecordLockService::RecordLock, taken))
                return result;
            db_.exec(QStringLiteral("INSERT INTO sperren (spe_nid, spe_nuser, spe_ctabelle, spe_nrecno, spe_time) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {taken, user, name, recordId, dbDateTime(now)});
        }
    } catch (...) {
        locks_.release(RecordLockService::RecordLock, taken);
        throw;
    }
    held_.insert(key(table, recordId), taken);
    result.status = Status::Held;
    result.rowId = taken;
    result.holderUser = user;
    return result;
}

void RecordLocks::release(const QString& table, qint64 recordId) {
    const auto it = held_.find(key(table, recordId));
    if (it == held_.end())
        return;
    const qint64 rowId = it.value();
    // Released rows are marked deleted, never reused; the last instance empties the table.
    db_.exec(QStringLiteral("UPDATE sperren SET row_deleted = %1, row_version = row_version + 1 WHERE spe_nid = ?")
                 .arg(db_.trueLiteral()),
             {rowId});
    locks_.release(RecordLockService::RecordLock, rowId);
    held_.erase(it);
}

bool RecordLocks::saveThenRelease(const QString& table, qint64 recordId, const std::function<bool()>& save) {
    if (save && !save())
        return false;
    release(table, recordId);
    return true;
}

int RecordLocks::releaseAll() {
    int released = 0;
    const auto keys = held_.keys();
    for (const QString& k : keys) {
        const qint64 rowId = held_.value(k);
        try {
            db_.exec(QStringLiteral("UPDATE sperren SET row_deleted = %1, row_version = row_version + 1 "
                                    "WHERE spe_nid = ?")
                         .arg(db_.trueLiteral()),
                     {rowId});
            ++released;
        } catch (...) {
            // The lock goes anyway; the row is free for the next claimant.
        }
        locks_.release(RecordLockService::RecordLock, rowId);
        held_.remove(k);
    }
    return released;
}

}  // namespace mivo::frame
