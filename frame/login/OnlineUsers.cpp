/*
 * Keeps one row in the online table per registered instance and pairs it with a lock on the row's
 * id. The row says who works where; the lock says whether that is still true, because a lock ends
 * with its process while a row can be left behind. Registration takes the lock before writing the
 * row, and queries count a row as live only if its lock is held. The clean-up deletes rows whose
 * lock it can get.
 */
#include "frame/login/OnlineUsers.h"

#include "frame/login/LoginFailure.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/RecordLockService.h"
#include "schema/Fields.h"


namespace mivo::frame {

namespace F = mivo::fields;
namespace U = F::useronline;

namespace {
using db::RecordLockService;

// Depending on the driver the column arrives as a date-time or as text. Cutting at 19 characters
// drops fractions: "2024-05-01 08:30:00.123" is read as "2024-05-01 08:30:00".
QDateTime readDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

constexpr int kInstanceWaitMs = 3000;
constexpr int kUserWaitMs = 3000;

// The condition is pasted into the statement, so it must be fixed SQL that starts with " AND", or
// be empty; values belong in params.
QVector<OnlineRow> rowsWhere(db::Database& db, const QString& where, const QVariantList& params) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE row_deleted = %1%2 ORDER BY {}", U::usr_nid,
                                      U::usr_login, U::usr_nlogin, U::usr_time, U::kTable, U::usr_nid)
                              .arg(db.falseLiteral(), where),
                          params);
    QVector<OnlineRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toInt(),
                        readDateTime(q.value(3))});
    return rows;
}
}  // namespace

QString dbDateTime(const QDateTime& when) {
    // An unknown time is stored as the empty date-time, never as NULL.
    return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("0001-01-01 00:00:00");
}

bool holdInstanceLock(RecordLockService& locks) {
    // The last instance holds it alone only for the few statements of its clean-up.
    return locks.lockWithin(RecordLockService::Instance, 0, kInstanceWaitMs, RecordLockService::Mode::Shared);
}

QString alreadyLoggedInText(int userId, const QString& workstation) {
    return QStringLiteral("User ") + QString::number(userId) + QStringLiteral(" ist bereits an Workstation ") +
           workstation.trimmed() + QStringLiteral(" angemeldet");
}

// Takes the shared instance lock, then the user's lock, then draws an id, locks it and inserts the
// row. On success the instance and row locks stay held while the user's lock is given back. On
// failure the locks taken by this call are released and the error goes on to the caller.
std::unique_ptr<OnlineInstance> OnlineInstance::registerInstance(db::Database& db, RecordLockService& locks,
                                                                 int userId, const QString& workstation,
                                                                 const QDateTime& now) {
    // Remembered so that a failure does not release an instance lock the caller already held.
    const bool hadInstance = locks.holds(RecordLockService::Instance, 0);
    if (!holdInstanceLock(locks))
        throw RegistrationRefused(QStringLiteral(
            "Das Programm kann im Moment nicht gestartet werden: ein anderer Arbeitsplatz beendet gerade als letzter "
            "das Programm und räumt die Anmeldungen und Sperren auf. Bitte starten Sie das Programm gleich noch "
            "einmal."));
    // The check and the row under one lock per user: a second login of the user waits for
    // the first one's row and then sees it.
    const bool perUser = userId > 0;
    // userLocked and id record how far the sequence got; the handler below releases just what they
    // show as taken.
    bool userLocked = false;
    qint64 id = 0;
    try {
        // A user id of 0 or less has no login to protect, so it skips both the lock and the check
        // for other workstations.
        userLocked = perUser && locks.lockWithin(RecordLockService::UserLogin, userId, kUserWaitMs);
        if (perUser && !userLocked)
            throw RegistrationRefused(QStringLiteral("User %1 wird gerade an einem anderen Arbeitsplatz angemeldet. "
                                                     "Bitte versuchen Sie es gleich noch einmal.")
                                          .arg(userId));
        if (perUser)
            if (const auto elsewhere = liveAtOtherWorkstation(db, locks, userId, workstation))
                throw RegistrationRefused(alreadyLoggedInText(userId, elsewhere->workstation));
        qint64 drawn = 0;
        try {
            drawn = db.nextId(F::useronline::kTable, F::useronline::usr_nid);
        } catch (const db::DbError& e) {
            // With PostgreSQL a lost connection stays a DbError. Other failures to draw an id,
            // including a connection error with SQLite, are reported as a damaged counter.
            if (e.kind() == db::DbErrorKind::Connection && db.engine() == db::Engine::PostgreSQL)
                throw;  // the server, not its counter table
            throw RegistrationRefused(counterFailureText(db.connectionInfo(), e.message()));
        }
        // The lock comes first: a row is never visible without its holder. A held key was
        // issued twice by the counter.
        if (!locks.tryLock(RecordLockService::OnlineUser, drawn))
            throw RegistrationRefused(counterFailureText(
                db.connectionInfo(), QStringLiteral("die Nummer %1 von useronline ist bereits vergeben").arg(drawn)));
        // Set only once the lock is held: had tryLock failed, the handler would otherwise release
        // a lock that this call does not own.
        id = drawn;
        db.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, ?, ?, ?)", U::kTable, U::usr_nid, U::usr_login,
                            U::usr_nlogin, U::usr_time),
                {id, workstation.left(100), userId, dbDateTime(now)});
    } catch (...) {
        if (id)
            locks.release(RecordLockService::OnlineUser, id);
        if (userLocked)
            locks.release(RecordLockService::UserLogin, userId);
        if (!hadInstance)
            locks.release(RecordLockService::Instance, 0);
        throw;
    }
    // The row is written by now, so a waiting second login of this user will find it.
    if (userLocked)
        locks.release(RecordLockService::UserLogin, userId);
    return std::unique_ptr<OnlineInstance>(new OnlineInstance(db, locks, id, userId));
}

OnlineInstance::OnlineInstance(db::Database& db, RecordLockService& locks, qint64 rowId, int userId)
    : db_(db), locks_(locks), rowId_(rowId), userId_(userId) {}

// Frees the lock but leaves the row: without unregister() the row remains as an ended one, which
// removeEndedRows can delete later.
OnlineInstance::~OnlineInstance() {
    try {
        if (rowId_)
            locks_.release(RecordLockService::OnlineUser, rowId_);
    } catch (...) {
        // The process or the connection ends next and frees the lock anyway.
    }
}

void OnlineInstance::unregister() {
    if (!rowId_)
        return;
    // The row goes before its lock. If the DELETE throws, rowId_ is kept and the destructor still
    // frees the lock.
    db_.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", U::kTable, U::usr_nid), {rowId_});
    locks_.release(RecordLockService::OnlineUser, rowId_);
    // Zero marks the instance as unregistered, so a second call and the destructor do nothing.
    rowId_ = 0;
}

QVector<OnlineRow> onlineRows(db::Database& db) { return rowsWhere(db, {}, {}); }

// Two questions are needed: holds() covers the locks of this service, isLockedElsewhere() those of
// others.
bool isLive(RecordLockService& locks, const OnlineRow& row) {
    return locks.holds(RecordLockService::OnlineUser, row.id) ||
           locks.isLockedElsewhere(RecordLockService::OnlineUser, row.id);
}

// Rows of the given workstation are passed over, so a user may start a second instance there. Rows
// left by an ended process do not block a login either, as their lock is free.
std::optional<OnlineRow> liveAtOtherWorkstation(db::Database& db, RecordLockService& locks, int userId,
                                                const QString& workstation) {
    for (const OnlineRow& row : rowsWhere(db, db::sqlText(u" AND {} = ?", U::usr_nlogin), {userId}))
        if (row.workstation != workstation.trimmed() && isLive(locks, row))
            return row;
    return std::nullopt;
}

QVector<OnlineRow> liveAtWorkstation(db::Database& db, RecordLockService& locks, const QString& workstation) {
    QVector<OnlineRow> live;
    // Rows without a user are left out, since there is nobody to take over from them.
    for (const OnlineRow& row : onlineRows(db))
        if (row.workstation == workstation.trimmed() && row.user > 0 && isLive(locks, row))
            live.push_back(row);
    return live;
}

// An empty workstation means the rows of all workstations. Returns the number of deleted rows;
// those deleted before an error stay counted nowhere, as the exception replaces the result.
int removeEndedRows(db::Database& db, RecordLockService& locks, const QString& workstation) {
    int removed = 0;
    for (const OnlineRow& row : onlineRows(db)) {
        if (!workstation.isEmpty() && row.workstation != workstation.trimmed())
            continue;
        if (locks.holds(RecordLockService::OnlineUser, row.id))
            continue;  // this instance's own row
        // Held while deleting, so that no other start takes it meanwhile.
        if (!locks.tryLock(RecordLockService::OnlineUser, row.id))
            continue;
        try {
            db.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", U::kTable, U::usr_nid), {row.id});
            ++removed;
        } catch (...) {
            // Without this release the ended row would go on looking live to other instances.
            locks.release(RecordLockService::OnlineUser, row.id);
            throw;
        }
        locks.release(RecordLockService::OnlineUser, row.id);
    }
    return removed;
}

}  // namespace mivo::frame
