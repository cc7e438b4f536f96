#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace mivo::db {
class Database;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::frame {

// One row of `useronline`.
struct OnlineRow {
    qint64 id = 0;
    QString workstation;  // usr_login, trimmed
    int user = 0;         // usr_nlogin
    QDateTime time;
};

// The instance's own row of `useronline`, held under a process-lifetime lock until it is
// released or the process ends (however it ends). Every registered instance also holds the
// shared instance lock, which the last one alone can turn exclusive at shutdown.
class OnlineInstance {
public:
    static std::unique_ptr<OnlineInstance> registerInstance(db::Database& db, db::RecordLockService& locks,
                                                            int userId, const QString& workstation,
                                                            const QDateTime& now);
    ~OnlineInstance();
    OnlineInstance(const OnlineInstance&) = delete;
    OnlineInstance& operator=(const OnlineInstance&) = delete;

    qint64 rowId() const { return rowId_; }
    int userId() const { return userId_; }
    // Unlocks and deletes the own row (shutdown); the destructor only unlocks.
    void unregister();

private:
    OnlineInstance(db::Database& db, db::RecordLockService& locks, qint64 rowId, int userId);
    db::Database& db_;
    db::RecordLockService& locks_;
    qint64 rowId_;
    int userId_;
};

// Takes the shared lock that marks this process as a running instance.
bool holdInstanceLock(db::RecordLockService& locks);

QVector<OnlineRow> onlineRows(db::Database& db);
// A row is live while some other process holds its lock (own rows count as live).
bool isLive(db::RecordLockService& locks, const OnlineRow& row);

// The first live row of the user at another workstation: the user is logged in there.
std::optional<OnlineRow> liveAtOtherWorkstation(db::Database& db, db::RecordLockService& locks, int userId,
                                                const QString& workstation);
// Live rows with a user at this workstation (other running instances here).
QVector<OnlineRow> liveAtWorkstation(db::Database& db, db::RecordLockService& locks,
                                     const QString& workstation);
// Deletes the ended rows (lock free), of one workstation or of all when empty; a row whose
// lock cannot be taken stays. Returns the number deleted.
int removeEndedRows(db::Database& db, db::RecordLockService& locks, const QString& workstation = {});

// Text of a date-time column as both engines take it.
QString dbDateTime(const QDateTime& when);

}  // namespace mivo::frame
