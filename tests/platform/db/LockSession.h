#pragma once

// Ends the PostgreSQL session of a lock service from outside, as a network fault or the
// server's administrator would; the session is found by an advisory lock it holds.

#include "platform/db/Database.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace mivo::test {

// `key` as RecordLockService::lockKey gives it.
inline void terminateLockSession(db::Database& db, qint64 key) {
    const QVariant pid = db.scalar(QStringLiteral("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted "
                                                  "AND ((classid::bigint << 32) | objid::bigint) = ? "
                                                  "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
                                   {key});
    ASSERT_TRUE(pid.isValid()) << "no session holds the lock";
    db.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()});
    bool gone = false;
    for (QDeadlineTimer deadline(10000); !gone && !deadline.hasExpired(); QThread::msleep(10))
        gone = !db.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid.toInt()}).isValid();
    ASSERT_TRUE(gone);
}

}  // namespace mivo::test
