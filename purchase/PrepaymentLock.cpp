/*
 * Holds one process-wide PrepaymentLock that the setter replaces and the getter hands out by
 * reference.
 */
#include "purchase/PrepaymentLock.h"

namespace mivo::purchase {

namespace {
PrepaymentLock& slot() {
    static PrepaymentLock lock;
    return lock;
}
}  // namespace

void setPrepaymentLock(PrepaymentLock lock) { slot() = std::move(lock); }
const PrepaymentLock& prepaymentLock() { return slot(); }

}  // namespace mivo::purchase
