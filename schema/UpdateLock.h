#pragma once

#include "platform/db/ConnectionInfo.h"

#include <QString>
#include <memory>

namespace mivo::db { class RecordLockService; }

namespace mivo::schema {

// The message a second workstation gets while another one runs the update.
QString updateRunningMessage();

// Held for a whole update run, prologue included. PostgreSQL: a session advisory lock;
// SQLite: a byte-range lock in the database's companion lock file. The server or the kernel
// frees it when the holding process dies, so a crashed run never blocks the next one.
class UpdateLock {
public:
    explicit UpdateLock(const db::ConnectionInfo& info);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    // Non-blocking: false when another run holds it.
    bool tryAcquire();
    void release();
    bool held() const { return held_; }

private:
    std::unique_ptr<db::RecordLockService> locks_;
    bool held_ = false;
};

}  // namespace mivo::schema
