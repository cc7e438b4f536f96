#include "ui/main/ListBuilderHook.h"

namespace mivo::nav {

namespace {
ListBuilder& slot() {
    static ListBuilder builder;
    return builder;
}
}  // namespace

void setListBuilder(ListBuilder builder) { slot() = std::move(builder); }
const ListBuilder& listBuilder() { return slot(); }

}  // namespace mivo::nav
