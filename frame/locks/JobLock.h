#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace mivo::db {
class Database;
class RecordLockService;
}

namespace mivo::frame {

// Periodic jobs that read outside files into the tenant (accounting and CAD imports) must run
// on one workstation at a time, or two instances import the same file twice. The lock lives
// on a lock connection of its own and is held only while the job runs.
class JobLock {
public:
    explicit JobLock(db::Database& db);
    ~JobLock();
    // Runs `job` when no other process of the tenant runs the job of that name now. False
    // when it was skipped (someone else runs it, or the lock could not be had).
    bool runAlone(const QString& name, const std::function<void()>& job);

private:
    db::Database& db_;
    std::unique_ptr<db::RecordLockService> locks_;
};

}  // namespace mivo::frame
