#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>
#include <stdexcept>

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

// Why an instance could not be registered, in German for the user; nothing of it is held.
class RegistrationRefused : public std::runtime_error {
public:
    explicit RegistrationRefused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The instance's own row of `useronline`, held under a process-lifetime lock until it is
// released or the process ends (however it ends). Every registered instance also holds the
// shared instance lock, which the last one alone can turn exclusive at shutdown.
class OnlineInstance {
public:
    // Takes the instance lock (waiting a moment for an ending last instance), then, under the
    // user's login lock, checks that the user is live at no other workstation and writes the
    // row: two logins of one user at once cannot both pass. Throws RegistrationRefused with
    // the reason (the instance lock, the user elsewhere, the key counter), DbError otherwise.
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

// "User <id> ist bereits an Workstation <workstation> angemeldet"
QString alreadyLoggedInText(int userId, const QString& workstation);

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
