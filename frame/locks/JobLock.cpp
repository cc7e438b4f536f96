#include "frame/locks/JobLock.h"

#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"

#include <QLoggingCategory>

namespace mivo::frame {

namespace {
Q_LOGGING_CATEGORY(lcJobs, "mivo.jobs")
}

JobLock::JobLock(db::Database& db) : db_(db) {}

JobLock::~JobLock() = default;

bool JobLock::runAlone(const QString& name, const std::function<void()>& job) {
    try {
        if (!locks_)
            locks_ = db::RecordLockService::open(db_.connectionInfo());
    } catch (const std::exception& e) {
        qCWarning(lcJobs) << "no lock connection for" << name << e.what();
        return false;
    }
    const qint64 id = db::RecordLockService::tableLockCode(name.toLower());
    if (!locks_->tryLock(db::RecordLockService::Job, id))
        return false;
    struct Release {
        db::RecordLockService& locks;
        qint64 id;
        ~Release() { locks.release(db::RecordLockService::Job, id); }
    } release{*locks_, id};
    job();
    return true;
}

}  // namespace mivo::frame
