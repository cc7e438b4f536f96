/*
 * Decides what the navigator window redoes when it is activated, and does it only through the
 * callbacks it is given. aktualisieren weighs the request flags against the window state and may
 * call the gridrefresh hook; the free gridrefresh and selectall order the steps of rebuilding the
 * list and its detail grid. Request flags outlive a call that stops early, so a later activation
 * can still serve them.
 */
#include "navigator/services/Refresh.h"

#include <cstdlib>

namespace mivo::navigator {
namespace {
void call(const std::function<void()>& f) {
    if (f)
        f();
}
}  // namespace

RefreshOutcome aktualisieren(RefreshState& state, frame::RefreshRequests& flags, const RefreshHooks& hooks) {
    RefreshOutcome out;
    auto status = [&](const QString& text) {
        if (hooks.status)
            hooks.status(text);
    };
    // 1-10: housekeeping that runs on every activation.
    flags.lformunload = false;
    status(QString());
    call(hooks.reminderCheck);
    if (state.curergOpen)
        status(QStringLiteral("%1 Datensätze gefunden").arg(state.curergRows));
    call(hooks.focusSearch);
    state.letzte_id = 0;
    if (!state.gridHasSource)
        flags.laktualisieren = true;
    // 11: nothing to refresh without a tree, or while an entry form is embedded.
    if (!state.hasTree || state.subformShown)
        return out;
    call(hooks.enableTree);
    // Raising labfrageneu before the noactivate test means that with lsql set no activation is
    // swallowed.
    if (state.lsql)
        flags.labfrageneu = true;
    // 14: exactly one activation is swallowed; laktualisieren alone does not defeat it.
    if (state.noactivate && !flags.labfrageneu && !flags.lneuereintrag) {
        state.noactivate = false;
        out.result = true;
        out.swallowed = true;
        return out;
    }
    if (!state.nodeTag.isEmpty()) {
        const QStringList parts = state.nodeTag.split(QLatin1Char(';'));
        // The type is the third part of the tag: "x;y;5;z" gives 5. A shorter tag leaves akt_typ
        // as it was.
        if (parts.size() >= 3)
            state.akt_typ = parts.at(2).trimmed().toInt();
    }
    if (flags.laktualisieren || flags.lneuereintrag || flags.labfrageneu) {
        // Before the first list exists the requests stay pending.
        if (state.akt_tabelle.isEmpty()) {
            out.result = true;
            return out;
        }
        if (flags.lbaumaktualisieren) {
            call(hooks.treerefresh);
            out.treerefreshRan = true;
            flags.lbaumaktualisieren = false;
        }
        call(hooks.gridrefresh);
        out.gridrefreshRan = true;
    }
    if (state.curergOpen)
        call(hooks.rowChanged);
    call(hooks.focusSearch);
    flags.laktualisieren = false;
    out.result = true;
    return out;
}

int cellwidth(int gridWidth, int view) {
    // With a width of 1000, w is 596, giving 596/168+1 = 4 for view 2, 17 for view 3 and 24
    // otherwise. Below 404 w turns negative, hence the abs: 300 gives -104/24 = -4, returned as 4.
    const int w = gridWidth - 404;
    int cell = 0;
    if (view == 2)
        cell = w / 168 + 1;
    else if (view == 3)
        cell = w / 35;
    else
        cell = w / 24;
    return std::abs(cell);
}

void gridrefresh(frame::RefreshRequests& flags, bool nogrid2refresh, const GridRefreshHooks& hooks) {
    flags.laktualisieren = true;
    // An empty hasTree hook counts as a tree being there. Without a tree the flag stays raised, so
    // the request remains pending.
    if (hooks.hasTree && !hooks.hasTree())
        return;
    call(hooks.listBuilder);
    if (!nogrid2refresh)
        call(hooks.detailGrid);
    flags.laktualisieren = false;
}

bool selectall(RefreshState& state, const SelectAllHooks& hooks) {
    if (!hooks.hasMarkColumn || !hooks.hasMarkColumn())
        return true;
    state.lnogridrefresh2 = true;
    call(hooks.gridrefresh);
    call(hooks.focusList);
    call(hooks.markAll);
    // The flag must drop before detailGrid runs, because it is what holds the detail grid back.
    state.lnogridrefresh2 = false;
    call(hooks.detailGrid);
    return true;
}

unsigned colors(int priority) {
    switch (priority) {
    case 1: return 0xFF0000;
    case 3: return 0x808080;
    default: return 0x000000;
    }
}

}  // namespace mivo::navigator
