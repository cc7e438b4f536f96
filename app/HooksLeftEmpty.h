#pragma once

#include <vector>

namespace mivo::app {

// A hook that registerProgram() leaves empty, with who fills it.
struct HookLeftEmpty {
    const char* registry;  // as declared in the hook catalog ("nav::subsystem" for navigator names)
    const char* name;
    const char* filler;    // the subsystem that will fill it, or the start step that does
};

// Hooks empty on purpose: their subsystem is not built yet, and their callers say "nicht
// verfügbar" (or leave out what the hook would add to a save).
const std::vector<HookLeftEmpty>& hooksLeftEmpty();

// Hooks the start fills once it has what they need (the chosen message service, the logged-in
// instance, the open tenant and the main window), named with the step that fills them.
const std::vector<HookLeftEmpty>& hooksFilledAtStart();

}  // namespace mivo::app
