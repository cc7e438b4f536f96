#include "frame/login/SchemaUpdate.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {
SchemaUpdate*& slot() {
    static SchemaUpdate* update = nullptr;
    return update;
}
}  // namespace

SchemaUpdate* schemaUpdate() { return slot(); }
void setSchemaUpdate(SchemaUpdate* update) { slot() = update; }

namespace {
const hooks::Declaration kHooks("frame", {{"schemaUpdate", [] { return schemaUpdate() != nullptr; }}});
}  // namespace

}  // namespace mivo::frame
