/*
 * Keeps one replaceable routine in a function-local slot: the setter fills it, the hook
 * declaration tests it, and bestellbedarfberechnen calls it or, while it is empty, writes an
 * error-log entry instead.
 */
#include "stock/PurchaseRequirement.h"

#include "frame/errors/ErrorLog.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::stock {

namespace {
PurchaseRequirement& slot() {
    // Built on first use, so a call during static initialisation still finds it constructed.
    static PurchaseRequirement routine;
    return routine;
}
}  // namespace

void setPurchaseRequirement(PurchaseRequirement routine) { slot() = std::move(routine); }

namespace {
const hooks::Declaration kHooks("stock", {{"purchaseRequirement", [] { return static_cast<bool>(slot()); }}});
}  // namespace

void bestellbedarfberechnen(db::Database& database, qint64 articleId) {
    if (slot()) {
        slot()(database, articleId);
        return;
    }
    frame::ErrorLogEntry entry;
    entry.message = purchaseRequirementMissing();
    entry.programFile = QStringLiteral("auftragsbestand");
    frame::appendErrorLog(entry);
}

}  // namespace mivo::stock
