/*
 * Holds the process-wide list builder in one function-local static, created at first use, and
 * declares to the hook catalog a check whether it is set.
 */
#include "navigator/ListBuilderHook.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::navigator {

namespace {
ListBuilder& slot() {
    static ListBuilder builder;
    return builder;
}
}  // namespace

void setListBuilder(ListBuilder builder) { slot() = std::move(builder); }
const ListBuilder& listBuilder() { return slot(); }

namespace {
const hooks::Declaration kHooks("navigator", {{"listBuilder", [] { return static_cast<bool>(listBuilder()); }}});
}  // namespace

}  // namespace mivo::navigator
