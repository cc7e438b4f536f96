/*
 * Passes bill of material requests to the provider set with setOrderBom and declares that hook to
 * the catalogue.
 */
#include "frame/procs/OrderBom.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {
OrderBomFn& provider() {
    static OrderBomFn fn;
    return fn;
}
}  // namespace

void setOrderBom(OrderBomFn fn) { provider() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("frame", {{"orderBom", [] { return static_cast<bool>(provider()); }}});
}  // namespace

std::optional<std::vector<OrderBomLine>> orderBom(db::DataSession& session, qint64 adtid, const db::Decimal& menge, bool ohneAufloesung) {
    // Nullopt keeps a missing provider apart from a provider that returns no lines.
    if (!provider())
        return std::nullopt;
    return provider()(session, adtid, menge, ohneAufloesung);
}

}  // namespace mivo::frame
