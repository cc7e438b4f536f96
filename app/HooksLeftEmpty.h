#pragma once

#include <vector>

namespace mivo::app {

// A hook that registerProgram() leaves empty, with who fills it.
struct HookLeftEmpty {
    const char* registry;  // as declared in the hook catalog ("nav::subsystem" for navigator names)
    const char* name;
    const char* filler;    // the subsystem it belongs to, or the start step that fills it
    // Why it cannot be built here, beginning with its kind: "outside program: ", "device: ",
    // "file format not given: ", "one customer's own file: ", "no purpose given: ". A row that
    // could be built says "not built yet: " and what it needs, and fails the completeness test
    // until it is built. Empty for the hooks the start fills.
    const char* reason = "";
};

// Hooks empty on purpose: what they reach is not here, and their callers say "nicht
// verfügbar" (or leave out what the hook would add to a save).
const std::vector<HookLeftEmpty>& hooksLeftEmpty();

// Hooks the start fills once it has what they need (the chosen message service, the logged-in
// instance, the open tenant and the main window), named with the step that fills them.
const std::vector<HookLeftEmpty>& hooksFilledAtStart();

}  // namespace mivo::app
