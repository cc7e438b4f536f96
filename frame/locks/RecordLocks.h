#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace mivo::db {
class Database;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::frame {

// Logical record locks: a process-lifetime lock named by table and record id (never by
// alias or position, so two aliases of one table share the lock), and one live row of
// `sperren` per record that names the holder for the dialogs. The lock, not the row, is
// authoritative: a row whose holder ended (even by a crash) is taken over silently, and a
// lost or reused row never frees a held record.
class RecordLocks {
public:
    // The lock rows are written on a connection of their own, so that a claim is visible to
    // other claimants at once, whatever transaction the caller has open on `db`.
    RecordLocks(db::Database& db, db::RecordLockService& locks);
    ~RecordLocks();

    enum class Status {
        Held,           // claimed now (new row or taken over)
        HeldByMe,       // this process holds it already (the record is open in another form)
        HeldElsewhere,  // another running process holds it
    };
    struct Claim {
        Status status = Status::HeldElsewhere;
        qint64 rowId = 0;
        int holderUser = 0;  // spe_nuser of the row; 0 when no row names the holder
    };

    // One attempt, never waits for another holder. Claims are serialised across processes,
    // so two claimants can never both hold a record. Checks the lock connection first.
    Claim claim(const QString& table, qint64 recordId, int user, const QDateTime& now);
    bool holds(const QString& table, qint64 recordId) const;
    // Before a save: checks the lock connection (see checkConnection), then whether the
    // record is still held.
    bool stillHeld(const QString& table, qint64 recordId);
    // When the lock connection broke, takes every held lock again; the records another
    // holder took meanwhile are no longer held, and the lost handlers hear of each.
    void checkConnection();
    // Deletes the row and gives up the lock. Call only after the edit was saved or dropped.
    void release(const QString& table, qint64 recordId);
    // Saves, then releases only when the save succeeded; on failure the lock stays held.
    bool saveThenRelease(const QString& table, qint64 recordId, const std::function<bool()>& save);
    // Every lock of this process (shutdown): rows deleted, locks given up.
    int releaseAll();

    // Told of each record whose lock was lost (lockTableName form), so that the forms editing
    // it turn read-only. Returns a token for removeLostHandler.
    using LostHandler = std::function<void(const QString& lockTable, qint64 recordId)>;
    int addLostHandler(LostHandler handler);
    void removeLostHandler(int token);

    // Table name as the lock row stores it: upper case, cut to the field's 20 characters.
    static QString lockTableName(const QString& table);

private:
    struct Held {
        QString table;  // lockTableName form
        qint64 recordId = 0;
        qint64 rowId = 0;
        qint64 lockId = 0;
    };
    QString key(const QString& table, qint64 recordId) const;
    void markReleased(qint64 rowId);

    std::unique_ptr<db::Database> own_;
    db::Database& db_;
    db::RecordLockService& locks_;
    QHash<QString, Held> held_;  // "TABLE|id"
    std::map<int, LostHandler> lostHandlers_;
    int nextToken_ = 1;
};

// Deletes the user's lock rows whose record no running process holds (left by ended
// instances), one claim at a time with the claims. Returns the number deleted.
int removeEndedLocksOfUser(db::Database& db, db::RecordLockService& locks, int userId);

// The logical locks of the logged-in instance, for forms that open records; null before the
// login and after the shutdown. Not owned.
RecordLocks* processRecordLocks();
void setProcessRecordLocks(RecordLocks* locks);

}  // namespace mivo::frame
