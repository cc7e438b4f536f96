#include "schema/UstKontenSchritt.h"

#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::schema {

namespace {
UstKontenSchritt& slot() {
    static UstKontenSchritt step;
    return step;
}
}  // namespace

void setUstKontenSchritt(UstKontenSchritt step) { slot() = std::move(step); }

const UstKontenSchritt& ustKontenSchritt() { return slot(); }

namespace {
const hooks::Declaration kHooks("schema", {{"ustKontenSchritt", [] { return static_cast<bool>(ustKontenSchritt()); }}});
}  // namespace

}  // namespace mivo::schema
