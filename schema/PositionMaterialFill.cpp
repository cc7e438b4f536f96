#include "schema/PositionMaterialFill.h"

#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::schema {

namespace {
PositionMaterialFill& slot() {
    static PositionMaterialFill fill;
    return fill;
}
}  // namespace

void setPositionMaterialFill(PositionMaterialFill fill) { slot() = std::move(fill); }

const PositionMaterialFill& positionMaterialFill() { return slot(); }

namespace {
const hooks::Declaration kHooks("schema", {{"positionMaterialFill", [] { return static_cast<bool>(positionMaterialFill()); }}});
}  // namespace

}  // namespace mivo::schema
