#include "schema/PostalBlockFill.h"

#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::schema {

namespace {
PostalBlockFill& slot() {
    static PostalBlockFill fill;
    return fill;
}
}  // namespace

void setPostalBlockFill(PostalBlockFill fill) { slot() = std::move(fill); }

const PostalBlockFill& postalBlockFill() { return slot(); }

namespace {
const hooks::Declaration kHooks("schema", {{"postalBlockFill", [] { return static_cast<bool>(postalBlockFill()); }}});
}  // namespace

}  // namespace mivo::schema
