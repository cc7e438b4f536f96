#include "frame/procs/WordProcessorHooks.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {
namespace {
NullWordProcessorHelpers nullHelpers;
WordProcessorHelpers* active = &nullHelpers;
}  // namespace

void setWordProcessorHelpers(WordProcessorHelpers* helpers) { active = helpers ? helpers : &nullHelpers; }
WordProcessorHelpers& wordProcessorHelpers() { return *active; }

namespace {
const hooks::Declaration kHooks("frame", {{"wordProcessorHelpers", [] { return active != &nullHelpers; }}});
}  // namespace

}  // namespace mivo::frame
