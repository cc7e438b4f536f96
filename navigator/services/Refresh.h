#pragma once

#include "frame/core/AppContext.h"

#include <QString>
#include <functional>

namespace mivo::navigator {

// What the refresh protocol reads of the navigator and its window.
struct RefreshState {
    bool noactivate = false;     // swallow the next activation once
    bool hasTree = true;         // the window has a tree control
    bool subformShown = false;   // an entry form is embedded
    bool lsql = false;           // server tenant: every activation runs the full query
    QString akt_tabelle;         // empty until a list was built
    bool gridHasSource = false;  // the list grid shows a list
    bool curergOpen = false;
    int curergRows = 0;
    QString nodeTag;             // tag of the current node ("table;folder;type;..."), empty: none
    int akt_typ = 0;
    qint64 letzte_id = 0;
    bool lnogridrefresh2 = false;  // the detail grid waits while the list is rebuilt
};

// The window's side of the protocol; each may be left empty.
struct RefreshHooks {
    std::function<void(const QString&)> status;  // status bar text
    std::function<void()> reminderCheck;         // the reminder timer's round, then enable it
    std::function<void()> enableTree;
    std::function<void()> focusSearch;
    std::function<void()> treerefresh;
    std::function<void()> gridrefresh;           // see gridrefresh() below
    std::function<void()> rowChanged;            // list grid's row change under drawing lock
};

struct RefreshOutcome {
    bool result = false;  // false: no tree, or an embedded form is shown
    bool gridrefreshRan = false;
    bool treerefreshRan = false;
    bool swallowed = false;  // the activation was swallowed by noactivate
};

// The refresh protocol the window runs on every activation.
RefreshOutcome aktualisieren(RefreshState& state, frame::RefreshRequests& flags, const RefreshHooks& hooks);

// Cell width of the schedule views from the list grid's width (view 0/1 day, 2 week, 3 seven weeks).
int cellwidth(int gridWidth, int view);

// Re-lists the current node through the list builder and (unless told not to) rebuilds the
// detail grid; raises laktualisieren around the work and clears it at the end.
struct GridRefreshHooks {
    std::function<bool()> hasTree;
    std::function<void()> listBuilder;  // the list builder on the selected (or first) node
    std::function<void()> detailGrid;
};
void gridrefresh(frame::RefreshRequests& flags, bool nogrid2refresh, const GridRefreshHooks& hooks);

// Ctrl+A: re-lists the node while the detail grid waits, marks every row (the first row
// current), then rebuilds the detail grid once, for the marked rows. Answers true at once,
// doing nothing, when there is no list with a mark column.
struct SelectAllHooks {
    std::function<bool()> hasMarkColumn;
    std::function<void()> gridrefresh;
    std::function<void()> focusList;
    std::function<void()> markAll;
    std::function<void()> detailGrid;
};
bool selectall(RefreshState& state, const SelectAllHooks& hooks);

// Priority colour of a task: 1 red, 3 grey, anything else black (RGB packed as 0xRRGGBB).
unsigned colors(int priority);

}  // namespace mivo::navigator
