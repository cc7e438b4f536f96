#include "schema/UpdateLock.h"

#include "platform/db/RecordLockService.h"

namespace mivo::schema {

QString updateRunningMessage() {
    return QStringLiteral("Update-Routine läuft gerade, bitte warten Sie noch einen Moment");
}

UpdateLock::UpdateLock(const db::ConnectionInfo& info) : locks_(db::RecordLockService::open(info)) {}

UpdateLock::~UpdateLock() { release(); }

bool UpdateLock::tryAcquire() {
    if (!held_)
        held_ = locks_->tryLock(db::RecordLockService::Update, 0);
    return held_;
}

void UpdateLock::release() {
    if (held_)
        locks_->release(db::RecordLockService::Update, 0);
    held_ = false;
}

}  // namespace mivo::schema
