#include "frame/core/AppContext.h"

namespace mivo::frame {

namespace {
AppContext& processContext() {
    static AppContext context;
    return context;
}
AppContext* current = nullptr;
}  // namespace

AppContext& appContext() { return current ? *current : processContext(); }

ScopedAppContext::ScopedAppContext() : previous_(current) { current = &context_; }

ScopedAppContext::~ScopedAppContext() { current = previous_; }

}  // namespace mivo::frame
