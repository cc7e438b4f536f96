#pragma once

#include "navigator/services/ToolbarModel.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::navigator {

class EntryCommands;

// A member of the main toolbar defined together with its command: caption, own rule, width
// and what a click does. The bar adds them after its built-in members, in registration order;
// the entry commands connect each button to its `click`.
struct MemberCommand {
    QString name;
    QString caption;
    QString toolTip;
    std::function<bool(const ToolbarContext&)> rule;  // empty: only the per-type switch shows it
    bool lAlwaysEnabled = false;                      // enabled whenever shown
    int width = 0;                                    // 0: from the caption
    std::function<void(EntryCommands&)> click;
};

// Adds members (a member of a name already there is replaced).
void addMemberCommands(std::vector<MemberCommand> members);
const std::vector<MemberCommand>& memberCommands();

// Fills the table: one call per group of members, each defined in its own file beside its
// command. Called by the navigator's registration before a main window is made.
void registerToolbarMembers();

// The bulk changes, the working-day corrections and the invoice XML (ToolbarMembersMassen.cpp).
void addMassenMembers();
// Purchase documents from list rows, the merge, the production commands (ToolbarMembersEinkauf.cpp).
void addEinkaufMembers();
// The members of the address list (ToolbarMembersAdressen.cpp).
void addAdressenMembers();
// The absence booking "Fehlzeiten" and the attendance list's "Anwesenheit" (ToolbarMembersFehlzeiten.cpp).
void addFehlzeitMembers();
// The worker board of the day-plan and positions lists (ToolbarMembersWerker.cpp).
void addWerkerMembers();

}  // namespace mivo::navigator
