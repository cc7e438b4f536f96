#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace mivo::db {
class Database;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::frame {

// Logical record locks: one live row of `sperren` per record, named by table and record id
// (never by alias or position, so two aliases of one table share the lock), held under a
// process-lifetime lock on the row's key. The lock, not the row, is authoritative: a row
// whose holder ended (even by a crash) is taken over silently.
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
        int holderUser = 0;  // spe_nuser of the row
    };

    // One attempt, never waits for another holder. Claims are serialised across processes,
    // so two claimants can never both hold a record.
    Claim claim(const QString& table, qint64 recordId, int user, const QDateTime& now);
    bool holds(const QString& table, qint64 recordId) const;
    // Deletes the row and gives up the lock. Call only after the edit was saved or dropped.
    void release(const QString& table, qint64 recordId);
    // Saves, then releases only when the save succeeded; on failure the lock stays held.
    bool saveThenRelease(const QString& table, qint64 recordId, const std::function<bool()>& save);
    // Every lock of this process (shutdown): rows deleted, locks given up.
    int releaseAll();

    // Table name as the lock row stores it: upper case, cut to the field's 20 characters.
    static QString lockTableName(const QString& table);

private:
    QString key(const QString& table, qint64 recordId) const;
    std::unique_ptr<db::Database> own_;
    db::Database& db_;
    db::RecordLockService& locks_;
    QHash<QString, qint64> held_;  // "TABLE|id" -> row key
};

// The logical locks of the logged-in instance, for forms that open records; null before the
// login and after the shutdown. Not owned.
RecordLocks* processRecordLocks();
void setProcessRecordLocks(RecordLocks* locks);

}  // namespace mivo::frame
