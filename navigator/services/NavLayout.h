#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace mivo::navigator {

// Everything the list window's layout reads: the frame and control sizes, which bands are
// visible, the list's state and the split setting. The layout keeps no state of its own.
struct NavLayoutInput {
    QSize frame;             // inner size of the frame window
    QSize window;            // the list window's own size (picker after its conversion)
    int nstatus = 0;         // 0 = main window, else the picker's type code
    bool pickerConverted = false;  // the picker window is already a dialog
    bool hasTree = true;
    bool treeVisible = true;
    bool groupBarVisible = true;
    bool groupBarCollapsed = false;
    bool curergOpen = false;
    bool hasRows = false;
    int akt_typ = 0;
    int kalview = 5;         // 5 = list view, else a calendar view
    bool detailVisible = false;
    bool previewVisible = false;
    bool letterFilterVisible = false;
    bool subformShown = false;
    int sumButtons = 0;      // visible sum buttons
    int heightPercent = 50;  // the split setting as stored
    // Sizes of controls the layout does not decide.
    int headerHeight = 40;
    int folderHeaderHeight = 24;
    int treeWidth = 200;
    int vsplitWidth = 6;
    int okHeight = 28;
    int okWidth = 90;
    int letterFilterHeight = 22;
    int sumHeight = 24;
    int noticeWidth = 160;
    // Search row: visibility of its controls by name, the workstation's "Nummer suchen",
    // the navigator's subtype and control widths by name (80 when not given).
    QHash<QString, bool> searchVisible;
    bool numberSearch = false;
    int subtype = 0;
    QHash<QString, int> searchWidths;
};

struct SearchSlot {
    QString name;
    int x = 0;
};

struct NavLayout {
    bool stopped = false;       // no tree control: only the frame step ran
    bool mainMode = true;
    QRect window;               // in frame coordinates
    QRect toolbar;              // main mode only
    bool convertToDialog = false;
    QRect dialog;               // frame coordinates, picker conversion only
    QString caption;
    QRect header, groupBar, toggle, folderHeader, tree, vsplit;
    bool groupBarVisible = false, toggleVisible = false;
    int listShare = 100;        // percent of the list in list plus detail
    bool listVisible = false, detailVisible = false, hsplitVisible = false, emptyShown = false;
    QRect list, letterFilter, hsplit, detail, preview, emptyPicture, businessUnit, subform, notice;
    std::vector<QRect> sums;
    bool pickerButtonsVisible = false;
    std::vector<QRect> pickerButtons;  // OK, Abbrechen, Neu, bearbeiten, kopieren
    std::vector<SearchSlot> searchRow;  // left to right
};

constexpr int kNavToolbarHeight = 74;
constexpr int kNavGroupBarWidth = 135;
constexpr int kNavGroupBarCollapsed = 30;
constexpr int kNavToggleWidth = 8;
constexpr int kNavHsplitHeight = 12;
constexpr int kNavMaxListShare = 75;

// The list window's layout from the current state, in the order of its steps.
NavLayout layoutNavigator(const NavLayoutInput& in);
// The task and appointment lists, which show as a calendar with `kalview` 1 to 4 (even empty).
bool isCalendarType(int typ);

// The stored split setting "height_percent" under "grid<nstatus>\size" (tenant-aware),
// default 50; a value that is no number gives the default.
int heightPercentSetting(int nstatus);

}  // namespace mivo::navigator
