#include "frame/login/SchemaUpdate.h"

namespace mivo::frame {

namespace {
SchemaUpdate*& slot() {
    static SchemaUpdate* update = nullptr;
    return update;
}
}  // namespace

SchemaUpdate* schemaUpdate() { return slot(); }
void setSchemaUpdate(SchemaUpdate* update) { slot() = update; }

}  // namespace mivo::frame
