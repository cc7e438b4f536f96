/*
 * Holds record locks on positions for the lifetime of one object: nehmen claims them, frei answers
 * from memory without asking the lock table, and the destructor releases them.
 */
#include "sales/documents/VerwandteSperren.h"

#include "frame/locks/RecordLocks.h"
#include "schema/Fields.h"

#include <QDateTime>

namespace mivo::sales {

namespace {
QString tabelle() { return QString::fromUtf8(mivo::fields::auftragdetail::kTable); }
}  // namespace

VerwandteSperren::VerwandteSperren() : locks_(frame::processRecordLocks()) {}

VerwandteSperren::~VerwandteSperren() {
    for (const qint64 id : gehalten_)
        locks_->release(tabelle(), id);
}

void VerwandteSperren::nehmen(qint64 adtid, int user) {
    if (!locks_ || adtid <= 0 || frei_.contains(adtid))
        return;
    const auto claim = locks_->claim(tabelle(), adtid, user, QDateTime::currentDateTime());
    if (claim.status == frame::RecordLocks::Status::HeldElsewhere)
        return;
    frei_.insert(adtid);
    // Only a claim reported as Held is released later; any other status that gets here just marks
    // the position as free.
    if (claim.status == frame::RecordLocks::Status::Held)
        gehalten_.push_back(adtid);
}

bool VerwandteSperren::frei(qint64 adtid) const { return !locks_ || frei_.contains(adtid); }

}  // namespace mivo::sales
