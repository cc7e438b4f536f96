#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "navigator/EntryCommands.h"

namespace mivo::navigator {

// The worker board of the day-plan and positions lists: its own form, opened by name; the list
// and the folder tree are built anew when it closes.
void addWerkerMembers() {
    MemberCommand werker;
    werker.name = QStringLiteral("werker");
    werker.caption = QStringLiteral("Werker");
    werker.toolTip = QStringLiteral("Tagesplanung: Datum, Werker und Maschine zuweisen");
    werker.click = [](EntryCommands& c) {
        frame::AppContext& app = frame::appContext();
        app.refresh.laktualisieren = true;
        app.refresh.lbaumaktualisieren = true;
        nav::openEntryForm({QStringLiteral("werker"), {}, true, false});
        c.relist(true);
    };
    addMemberCommands({werker});
}

}  // namespace mivo::navigator
