/*
 * Holds one process-wide prepayment lock, replaced through the setter and read by reference.
 */
#include "stock/PrepaymentLock.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::stock {

namespace {
// Built on first call, so static initialisers elsewhere can already use it.
PrepaymentLock& slot() {
    static PrepaymentLock lock;
    return lock;
}
}  // namespace

void setPrepaymentLock(PrepaymentLock lock) { slot() = std::move(lock); }
const PrepaymentLock& prepaymentLock() { return slot(); }

namespace {
const hooks::Declaration kHooks("stock", {{"prepaymentLock", [] { return static_cast<bool>(prepaymentLock()); }}});
}  // namespace

}  // namespace mivo::stock
