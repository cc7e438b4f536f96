/*
 * Forwards the purchase requirement calculation to a routine installed at run time; while none is
 * installed, a call only appends an error log entry and returns normally.
 */
#include "purchase/PurchaseRequirement.h"

#include "frame/errors/ErrorLog.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::purchase {

namespace {
// Being a function-local static, the slot is built on first use, so code running during static
// initialization can reach it too.
PurchaseRequirement& slot() {
    static PurchaseRequirement routine;
    return routine;
}
}  // namespace

void setPurchaseRequirement(PurchaseRequirement routine) { slot() = std::move(routine); }

namespace {
const hooks::Declaration kHooks("purchase", {{"purchaseRequirement", [] { return static_cast<bool>(slot()); }}});
}  // namespace

void bestellbedarfberechnen(db::Database& database, qint64 articleId) {
    if (slot()) {
        slot()(database, articleId);
        return;
    }
    frame::ErrorLogEntry entry;
    entry.message = kPurchaseRequirementMissing;
    entry.programFile = QStringLiteral("auftragsbestand");
    frame::appendErrorLog(entry);
}

}  // namespace mivo::purchase
