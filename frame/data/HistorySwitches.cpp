/*
 * Holds the history switches per session and changes them for the lifetime of a scope object. The
 * constructor remembers the former value and sets the new one, and the destructor puts the former
 * one back; readers get a copy, default-constructed when the session has no entry.
 */
#include "frame/data/HistorySwitches.h"

#include <unordered_map>

namespace mivo::frame {

namespace {

// Sessions with a scope in force; an entry goes when its last switch is false again.
std::unordered_map<const db::DataSession*, HistorySwitches>& switchesBySession() {
    static std::unordered_map<const db::DataSession*, HistorySwitches> map;
    return map;
}

bool& slot(HistorySwitches& s, HistorySwitch which) {
    switch (which) {
    case HistorySwitch::NoHistory:
        return s.lno_rh_proc;
    case HistorySwitch::AlwaysHistory:
        return s.plallwaysrh;
    case HistorySwitch::RealNoHistory:
        break;
    }
    return s.plreal_no_rh_proc;
}

}  // namespace

HistorySwitches historySwitches(const db::DataSession& session) {
    const auto& map = switchesBySession();
    const auto it = map.find(&session);
    return it == map.end() ? HistorySwitches{} : it->second;
}

HistorySwitchScope::HistorySwitchScope(db::DataSession& session, HistorySwitch which, bool value)
    : session_(&session), which_(which) {
    bool& s = slot(switchesBySession()[session_], which_);
    // Scopes on one switch must end in reverse order, since each restores what it found: inside a
    // true scope, a false one hands back true.
    former_ = s;
    s = value;
}

HistorySwitchScope::~HistorySwitchScope() {
    auto& map = switchesBySession();
    const auto it = map.find(session_);
    if (it == map.end())
        return;
    slot(it->second, which_) = former_;
    // Entries are keyed by address, so one left behind could apply to a later session created at
    // the same place.
    const HistorySwitches& s = it->second;
    if (!s.lno_rh_proc && !s.plallwaysrh && !s.plreal_no_rh_proc)
        map.erase(it);
}

}  // namespace mivo::frame
