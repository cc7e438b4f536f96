#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace mivo::navigator {

// Whether a list type is one of those a toolbar rule names.
inline bool among(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}


// What a member's visibility rule reads.
struct ToolbarContext {
    int akt_typ = 0;
    std::function<bool(int right)> right;  // rights on the current key (akt_ckey)
    // Rights on the node's own key (akt_key; rights 32 to 35 of the later members); empty: as `right`.
    std::function<bool(int right)> nodeRight;
    int nuserlogin = 0;  // the logged-in user's id
};

// One member of the main toolbar: caption, the rule that decides whether it is shown, the
// command it runs, its tab order (= left-to-right order).
struct ToolbarMember {
    QString name;
    QString caption;
    QString tag;                  // "nomove": never moved; "visible": separator
    int tabIndex = 0;
    int width = 48;
    bool separator = false;
    bool lAlwaysEnabled = false;
    std::function<bool(const ToolbarContext&)> rule;  // empty: keeps its visibility
    QString command;              // command text for the command registry
    // state
    bool visible = false;
    bool enabled = true;
    QPoint pos{-1, -1};
    bool overflow = false;  // shown, but past the bar's right edge: offered in the overflow menu
};

// The main toolbar as a registry of members with its gap-free layout: shown members stand in
// tab order from the left edge, without leading or doubled separators; the logo stands at
// the right end, or out of sight when the buttons reach under it.
class ToolbarModel {
public:
    static constexpr int kButtonHeight = 48;
    static constexpr int kStatusHeight = 26;

    void add(ToolbarMember member);
    ToolbarMember* member(const QString& name);
    const std::vector<ToolbarMember>& members() const { return members_; }
    std::vector<ToolbarMember>& members() { return members_; }

    // A change of visibility lays the bar out again; an unchanged one does nothing.
    void setVisible(const QString& name, bool visible);
    void setEnabled(const QString& name, bool enabled);

    // Runs every member's rule, then lays out (nothing while norefresh or locked).
    void Refresh();
    void lock() { ++locked_; }
    void unlock() { if (locked_ > 0) --locked_; }
    bool locked() const { return locked_ > 0; }

    bool norefresh = false;
    ToolbarContext context;
    int barWidth = 1024;
    int frameWidth = 1024;
    int logoWidth = 120;
    bool firmenlogo = false;  // workstation setting "firmenlogo" = "1"
    bool logoVisible = false;
    QPoint logoPos;
    // Members that do not fit the bar's width go into the overflow button at its right edge.
    static constexpr int kOverflowWidth = 32;
    bool overflowShown = false;
    QPoint overflowPos;
    int layoutRuns = 0;

    // Starts with every member hidden and disabled except "nomove" and "visible" ones; then
    // shows and enables `screenshot` (what the navigator does after creating the bar).
    void hideAllForStart();

private:
    void layout();
    std::vector<ToolbarMember> members_;  // kept in tab order
    int locked_ = 0;
};

// Toolbar state after a change of list or marks.
struct ButtonState {
    bool hasList = false;   // curerg open with rows
    bool hasMarkColumn = false;
    int marked = 0;
    bool monthList = false;  // year-by-month list (numeric nmonat)
    bool nidGiven = false;
    bool recycleBin = false;  // papierkorb not 0
    bool printDefinitions = false;
    bool searchFilter = false;  // akt_cfilter3 not empty
};
// False when it did nothing (frozen or empty list).
bool buttonrefresh(ToolbarModel& bar, const ButtonState& state, bool lnobuttonrefresh);

}  // namespace mivo::navigator
