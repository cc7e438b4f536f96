#include "frame/procs/WordProcessorHooks.h"

namespace mivo::frame {
namespace {
NullWordProcessorHelpers nullHelpers;
WordProcessorHelpers* active = &nullHelpers;
}  // namespace

void setWordProcessorHelpers(WordProcessorHelpers* helpers) { active = helpers ? helpers : &nullHelpers; }
WordProcessorHelpers& wordProcessorHelpers() { return *active; }

}  // namespace mivo::frame
