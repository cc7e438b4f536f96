#include "ui/main/lists/DetailSource.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::lists {

namespace {
DetailBuilder& builder() {
    static DetailBuilder b;
    return b;
}
}  // namespace

void setDetailBuilder(DetailBuilder b) { builder() = std::move(b); }

bool hasDetailBuilder() { return bool(builder()); }

namespace {
const hooks::Declaration kHooks("lists", {{"detailBuilder", [] { return hasDetailBuilder(); }}});
}  // namespace

std::optional<DetailGrid> buildDetail(const DetailRequest& request) {
    if (!builder() || !request.list || request.row < 0 || request.row >= request.list->rowCount())
        return std::nullopt;
    return builder()(request);
}

}  // namespace mivo::lists
