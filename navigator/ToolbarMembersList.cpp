/*
 * Assembles the second half of the bar from several part lists and supplies the helpers those
 * parts share. Each part returns members with a place number; they are merged, sorted by that
 * number and registered in one call. The helpers build rules from list types and rights, turn
 * marks into form arguments, and set the flags that ask for a refresh.
 */
#include "navigator/ToolbarMembersList.h"
#include "navigator/ToolbarMembersListParts.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/lists/ResultSet.h"
#include "navigator/lists/ResultTableModel.h"

#include <algorithm>
#include <set>

namespace mivo::navigator {

void addListMembers() {
    std::vector<PlacedMember> all;
    for (auto part : {importMembers, handoverMembers, noteMembers, viewMembers, outsideMembers, labelMembers})
        for (PlacedMember& m : part())
            all.push_back(std::move(m));
    // Members with the same place keep the order of the parts above, so a tie between
    // importMembers and labelMembers puts the import first.
    std::stable_sort(all.begin(), all.end(), [](const PlacedMember& a, const PlacedMember& b) { return a.place < b.place; });
    std::vector<MemberCommand> members;
    for (PlacedMember& m : all)
        members.push_back(std::move(m.member));
    addMemberCommands(std::move(members));
}

PlacedMember placed(int place, const char* name, const char* caption, std::function<bool(const ToolbarContext&)> rule, bool always,
                    std::function<void(EntryCommands&)> click, const char* toolTip) {
    MemberCommand m;
    m.name = QString::fromUtf8(name);
    m.caption = QString::fromUtf8(caption);
    m.toolTip = QString::fromUtf8(toolTip);
    m.rule = std::move(rule);
    m.lAlwaysEnabled = always;
    m.click = std::move(click);
    return {place, std::move(m)};
}

// Right 0 means that no right is needed, and a missing check function counts as granted. For 32 to
// 35 the node's check is preferred if there is one: right 34 asks nodeRight, right 36 asks right.
bool hasRight(const ToolbarContext& c, int right) {
    if (right == 0)
        return true;
    // The goods receipt, invoice, merge and credit-note rights belong to the node's own key.
    const bool nodeKey = right >= 32 && right <= 35;
    const auto& check = nodeKey && c.nodeRight ? c.nodeRight : c.right;
    return !check || check(right);
}

std::function<bool(const ToolbarContext&)> onTypes(std::vector<int> types, int right) {
    return [types = std::move(types), right](const ToolbarContext& c) {
        return std::find(types.begin(), types.end(), c.akt_typ) != types.end() && hasRight(c, right);
    };
}

void refreshOnReturn(EntryCommands& c) { c.window().haupt().refreshState().noactivate = false; }

// Raises flags without clearing any, so a call with false does not cancel a tree refresh requested
// earlier.
void requestRefresh(bool tree) {
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.laktualisieren = true;
    if (tree)
        flags.lbaumaktualisieren = true;
}

void fullRefresh(EntryCommands& c) { c.relist(true); }

QVariantList markedIds(const EntryCommands& c) {
    QVariantList out;
    for (const qint64 id : c.marked())
        out << id;
    return out;
}

QVariantList allRowsMarked(const EntryCommands& c) {
    QVariantList out;
    const lists::ResultSet* rows = c.area().rows();
    if (!rows || rows->idColumn() < 0)
        return out;
    const std::vector<qint64> marked = c.marked();
    // A set, because membership is tested once for each distinct id in the list.
    const std::set<qint64> on(marked.begin(), marked.end());
    // Lists can show an id on several rows; the first one counts. Rows 5, 5, 8 with 8 marked give
    // [false, 5] and [true, 8].
    std::set<qint64> seen;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (const qint64 id = rows->id(r); seen.insert(id).second)
            out << QVariant(QVariantList{on.count(id) > 0, id});
    return out;
}

bool formByName(const QString& name, const QVariantList& args, bool modal) { return nav::openEntryForm({name, args, modal, false}); }

bool routineByName(const QString& name, const QVariantMap& args) {
    // Needed for the call but dropped afterwards; callers learn just whether the routine ran.
    QVariantMap answer;
    return nav::runSubsystem(name, args, answer);
}

}  // namespace mivo::navigator
