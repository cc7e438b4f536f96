#pragma once

// A hook of a fixed slot the program's registration leaves empty (an outside program, a device),
// filled through its setter for one scope and emptied after. A fixture fills such a hook only
// through this (or a function whose name starts with "inject"), so the check of the program's
// hooks can tell an injection from a fixture that hides an empty hook:
//     test::InjectedHook link(&pm::setMachineLink, std::move(standIn));

#include <utility>

namespace mivo::test {

template <class Setter, class StandIn>
class InjectedHook {
public:
    InjectedHook(Setter set, StandIn standIn) : set_(std::move(set)) { set_(std::move(standIn)); }
    ~InjectedHook() { set_(StandIn{}); }
    InjectedHook(const InjectedHook&) = delete;
    InjectedHook& operator=(const InjectedHook&) = delete;

private:
    Setter set_;
};

}  // namespace mivo::test
