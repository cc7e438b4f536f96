#pragma once

#include "frame/nav/MenuBaum.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace mivo::navigator {

class ToolbarModel;

// What the per-type switch of the toolbar reads: the list's type code, the user's rights on
// the clicked node and the few user and workstation facts the table asks for.
struct ToolButtonsInput {
    int typeCode = 0;
    std::function<bool(int right)> right;  // on the node's rights key; empty: every right
    bool picker = false;                   // navigator status > 0
    bool hasEntryForm = true;              // the type's registry row names an entry form
    bool listHasRows = false;
    bool personnelDept = false;
    bool onePerson = false;                // the node's filter limits the list to one person
    bool aenderungenProduktion = false;    // feature switch "Änderungen Produktion" = "1"
};

// One member's switch; an empty field leaves that property as it was.
struct ToolButtonState {
    std::optional<bool> visible;
    std::optional<bool> enabled;
    QString caption;
};

struct ToolButtons {
    bool withdrawn = false;  // right 12 missing: no list, nothing else decided
    std::map<QString, ToolButtonState> members;  // toolbar members by name
    // The list window's own buttons "Neu" and "Bearbeiten" (picker).
    bool windowNewShown = false;
    bool windowNewEnabled = false;
    bool windowEditEnabled = false;
    QString editCaption;
    // The detail pages under the list; enabledPage is the one page enabled (0-based).
    QStringList pages;
    int enabledPage = -1;
    bool pagesShown = false;

    const ToolButtonState& state(const QString& name) const;
};

// toolbuttons(node): the toolbar's common members, the detail pages and the window's edit
// buttons by type code, rights 1 to 14 and user properties.
ToolButtons toolbuttons(const ToolButtonsInput& in);

// Applies the switch to the members the bar has (others are skipped) and refreshes the bar,
// whose own member rules then run. Nothing when the list was withdrawn.
void applyToolButtons(ToolbarModel& bar, const ToolButtons& buttons);

// The registry row of a node: by type code and node key, else the first of the type code.
const nav::MenuBaumRow* registryRowOf(const std::vector<nav::MenuBaumRow>& registry, int typeCode, const QString& nodeKey);
// The key the node's rights are read on: the row's second key when it has one.
QString rightsKeyOf(const nav::MenuBaumRow* row, const QString& nodeKey);

}  // namespace mivo::navigator
