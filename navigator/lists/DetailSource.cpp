/*
 * Holds the one registered builder of the detail grid and decides which requests reach it. Until
 * setDetailBuilder has supplied a builder, buildDetail gives nothing. A request on an existing
 * list row goes straight to the builder; one without such a row needs the consent of the emptyList
 * test registered alongside.
 */
#include "navigator/lists/DetailSource.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::navigator::lists {

namespace {
// A static inside the function is created on first use, so registering works even during the
// start-up of other static objects.
DetailBuilder& builder() {
    static DetailBuilder b;
    return b;
}
std::function<bool(const DetailRequest&)>& emptyListBuilt() {
    static std::function<bool(const DetailRequest&)> f;
    return f;
}
}  // namespace

void setDetailBuilder(DetailBuilder b, std::function<bool(const DetailRequest&)> emptyList) {
    builder() = std::move(b);
    emptyListBuilt() = std::move(emptyList);
}

bool hasDetailBuilder() { return bool(builder()); }

namespace {
const hooks::Declaration kHooks("navigator::lists", {{"detailBuilder", [] { return hasDetailBuilder(); }}});
}  // namespace

std::optional<DetailGrid> buildDetail(const DetailRequest& request) {
    if (!builder() || !request.list)
        return std::nullopt;
    // With 3 rows the valid numbers are 0 to 2; an empty list has no valid row at all.
    const bool onRow = request.row >= 0 && request.row < request.list->rowCount();
    if (!onRow && !(emptyListBuilt() && emptyListBuilt()(request)))
        return std::nullopt;
    return builder()(request);
}

}  // namespace mivo::navigator::lists
