#include "frame/procs/OrderBom.h"

namespace mivo::frame {

namespace {
OrderBomFn& provider() {
    static OrderBomFn fn;
    return fn;
}
}  // namespace

void setOrderBom(OrderBomFn fn) { provider() = std::move(fn); }

std::optional<std::vector<OrderBomLine>> orderBom(db::DataSession& session, qint64 adtid, const db::Decimal& menge, bool ohneAufloesung) {
    if (!provider())
        return std::nullopt;
    return provider()(session, adtid, menge, ohneAufloesung);
}

}  // namespace mivo::frame
