#pragma once

#include <QString>

#include <vector>

namespace mivo::app {

// A hook the program leaves empty on purpose: the subsystem that will fill it is not built yet,
// and its callers say "nicht verfügbar" (or leave out what it would add to a save).
struct HookLeftEmpty {
    const char* registry;   // as declared in the hook catalog ("nav::subsystem" for navigator names)
    const char* name;
    const char* subsystem;  // who will fill it
};

// The one table of such hooks; every other hook is filled by registerProgram().
const std::vector<HookLeftEmpty>& hooksLeftEmpty();

}  // namespace mivo::app
