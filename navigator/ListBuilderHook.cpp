#include "navigator/ListBuilderHook.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::nav {

namespace {
ListBuilder& slot() {
    static ListBuilder builder;
    return builder;
}
}  // namespace

void setListBuilder(ListBuilder builder) { slot() = std::move(builder); }
const ListBuilder& listBuilder() { return slot(); }

namespace {
const hooks::Declaration kHooks("nav", {{"listBuilder", [] { return static_cast<bool>(listBuilder()); }}});
}  // namespace

}  // namespace mivo::nav
