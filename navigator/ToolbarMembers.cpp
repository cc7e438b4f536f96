/*
 * Holds the one table of toolbar members for the process: registerToolbarMembers() calls the group
 * functions in turn, addMemberCommands() merges members by name and memberCommands() gives read
 * access.
 */
#include "navigator/ToolbarMembers.h"
#include "navigator/ToolbarMembersList.h"

#include <algorithm>

namespace mivo::navigator {
namespace {

std::vector<MemberCommand>& table() {
    static std::vector<MemberCommand> members;
    return members;
}

}  // namespace

void addMemberCommands(std::vector<MemberCommand> members) {
    for (MemberCommand& m : members) {
        auto& all = table();
        auto same = std::find_if(all.begin(), all.end(), [&](const MemberCommand& o) { return o.name == m.name; });
        // Replaced in place, so the member keeps its position in the table.
        if (same != all.end())
            *same = std::move(m);
        else
            all.push_back(std::move(m));
    }
}

// Elements can move when members are added later, so keep no pointers to them.
const std::vector<MemberCommand>& memberCommands() { return table(); }

void registerToolbarMembers() {
    // One line per group of members (each group's file defines its members and commands).
    addMassenMembers();
    addEinkaufMembers();
    addAdressenMembers();
    addListMembers();
    addFehlzeitMembers();
    addWerkerMembers();
}

}  // namespace mivo::navigator
