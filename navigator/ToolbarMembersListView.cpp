// "Standardansicht" / "Positionsansicht": one row per document or one per position.
#include "navigator/ToolbarMembersListParts.h"

#include "frame/core/AppContext.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ToolbarWidgets.h"

namespace mivo::navigator {
namespace {

void ansicht(EntryCommands& c) {
    auto* group = c.window().toolbar().findChild<ToolbarOptionGroup*>(QStringLiteral("Commandgroup1"));
    if (!group)
        return;
    c.window().haupt().Resize();
    ListArea& area = c.area();
    const int before = area.view2();
    area.setView2(group->value());
    if (group->value() == before)
        return;  // the view shown already: no new query
    frame::appContext().refresh.lneuereintrag = true;
    fullRefresh(c);
}

}  // namespace

std::vector<PlacedMember> viewMembers() {
    PlacedMember m = placed(28, "Commandgroup1", "", onTypes({11, 12, 19, 112, 119, 5012, 2011}), false, ansicht);
    m.member.width = 2 * 120;
    return {std::move(m)};
}

}  // namespace mivo::navigator
