#include "navigator/services/NavLayout.h"

#include "navigator/services/NavSettings.h"

#include <algorithm>

namespace mivo::navigator {
namespace {
constexpr int kSearchGap = 4;
constexpr int kPickerGap = 8;
constexpr int kMaxEmptyPictureWidth = 1920;

// Step 16: the search row's order from left to right.
std::vector<SearchSlot> searchRow(const NavLayoutInput& in, int left) {
    auto visible = [&](const char* name) { return in.searchVisible.value(QString::fromLatin1(name), false); };
    std::vector<QString> order;
    auto add = [&](const char* name) { order.push_back(QString::fromLatin1(name)); };
    auto addIf = [&](const char* name) { if (visible(name)) add(name); };
    const bool search = visible("suchen");
    if (search) {
        add("lblsuchen");
        add("suchen");
        add("suchopt");
    }
    if (in.numberSearch && visible("lblNumber")) {
        add("lblNumber");
        add("txtNumber");
    }
    addIf("Basecheckbox1");
    addIf("Basecheckbox2");
    addIf("Basecheckbox5");
    if (in.subtype < 0)
        add("Basecheckbox3");
    addIf("Basecheckbox4");
    const bool rechts = visible("rechts");
    auto filterAndUser = [&] {
        addIf("filterpos");
        if (visible("user")) {
            add("user");
            add("cmduser");
        }
    };
    if (!rechts)
        filterAndUser();  // they take the place of "links"
    addIf("links");
    addIf("jahr");
    addIf("jahr2");
    if (rechts) {
        add("rechts");
        filterAndUser();
    }
    addIf("Combo1");
    addIf("Combo2");
    std::vector<SearchSlot> placed;
    int x = left + 10;
    for (const QString& name : order) {
        placed.push_back({name, x});
        x += in.searchWidths.value(name, 80) + kSearchGap;
    }
    return placed;
}
}  // namespace

bool isCalendarType(int typ) { return typ == 21 || typ == 27 || typ == 1021 || typ == 2021 || typ == 2027; }

NavLayout layoutNavigator(const NavLayoutInput& in) {
    NavLayout out;
    out.mainMode = in.nstatus == 0;
    QSize win = in.window;
    // 1. Main mode: the toolbar at the bottom of the frame, the window above it.
    if (out.mainMode) {
        out.toolbar = QRect(0, in.frame.height() - kNavToolbarHeight, in.frame.width(), kNavToolbarHeight);
        win = QSize(in.frame.width(), std::max(0, in.frame.height() - kNavToolbarHeight));
        out.window = QRect(QPoint(0, 0), win);
    }
    // 2. Without a tree control nothing else is placed.
    if (!in.hasTree) {
        out.stopped = true;
        if (!out.mainMode)
            out.window = QRect(QPoint(0, 0), win);
        return out;
    }
    out.header = QRect(0, 0, win.width(), in.headerHeight);
    const int top = in.headerHeight + 1;
    // 3. The empty-folder picture, unless a calendar shows an empty task or appointment list.
    const bool empty = !in.curergOpen || !in.hasRows;
    out.emptyShown = empty && !(isCalendarType(in.akt_typ) && in.kalview != 5);
    // 4. Picker: the first run turns the window into the centred dialog "Auswahl".
    int bottom = 0;
    if (!out.mainMode) {
        bottom = in.okHeight + 20;
        if (!in.pickerConverted) {
            out.convertToDialog = true;
            const QSize size(in.frame.width() * 9 / 10, in.frame.height() * 9 / 10);
            out.dialog = QRect(QPoint((in.frame.width() - size.width()) / 2, (in.frame.height() - size.height()) / 2), size);
            out.caption = QStringLiteral("Auswahl");
            win = size;
        }
        out.window = QRect(QPoint(0, 0), win);
        out.pickerButtonsVisible = true;
    }
    // 5. Left column.
    out.groupBarVisible = out.mainMode && in.groupBarVisible;
    out.toggleVisible = out.mainMode;
    const int groupWidth = out.groupBarVisible ? (in.groupBarCollapsed ? kNavGroupBarCollapsed : kNavGroupBarWidth) : 0;
    const int toggleWidth = out.mainMode ? kNavToggleWidth : 0;
    const int treeTop = top + in.folderHeaderHeight;
    const int treeHeight = std::max(0, win.height() - treeTop - bottom);
    const int treeLeft = groupWidth + toggleWidth;
    out.tree = QRect(treeLeft, treeTop, in.treeWidth, treeHeight);
    out.folderHeader = QRect(treeLeft, top, in.treeWidth, in.folderHeaderHeight);
    const int available = in.folderHeaderHeight + treeHeight;
    if (out.groupBarVisible)
        out.groupBar = QRect(0, top, groupWidth, available);
    if (out.toggleVisible)
        out.toggle = QRect(groupWidth, top, toggleWidth, available);
    // 6. Split share: only with something below the list, capped.
    if (in.previewVisible || out.emptyShown || in.detailVisible) {
        out.listShare = std::clamp(in.heightPercent, 0, kNavMaxListShare);
        out.hsplitVisible = true;
    }
    out.listVisible = !empty;
    out.detailVisible = in.detailVisible && !empty;
    if (empty)
        out.hsplitVisible = false;
    if (out.emptyShown)
        out.listVisible = false;
    // 7. List area.
    const int listLeft = in.treeVisible ? out.tree.right() + 1 + in.vsplitWidth : treeLeft;
    const int listWidth = std::max(30, win.width() - listLeft);
    // 8. List and horizontal splitter.
    int listBlock = available;
    if (!empty) {
        listBlock = std::max(30, (available - kNavHsplitHeight) * out.listShare / 100);
        if (!out.hsplitVisible)
            listBlock = available;
    } else {
        listBlock = std::max(24, available);
    }
    const int lf = in.letterFilterVisible ? in.letterFilterHeight : 0;
    // 18. Sum buttons take one button height plus 2 from the list.
    const int sumsBand = in.sumButtons > 0 ? in.sumHeight + 2 : 0;
    const int listHeight = empty ? listBlock : std::max(30, listBlock - lf - sumsBand);
    out.list = QRect(listLeft, top, empty ? std::max(24, listWidth) : listWidth, listHeight);
    // 19. Letter filter directly under the list, the sums under it.
    if (in.letterFilterVisible)
        out.letterFilter = QRect(listLeft, out.list.bottom() + 1, listWidth, lf);
    const int sumsTop = out.list.bottom() + 1 + lf;
    for (int i = 0; i < in.sumButtons; ++i) {
        const int x0 = listLeft + listWidth * i / in.sumButtons;
        const int x1 = listLeft + listWidth * (i + 1) / in.sumButtons;
        out.sums.push_back(QRect(x0, sumsTop, x1 - x0, in.sumHeight));
    }
    const int splitTop = out.list.bottom() + 1 + lf + sumsBand;
    if (out.hsplitVisible)
        out.hsplit = QRect(listLeft, splitTop, listWidth, kNavHsplitHeight);
    // 9. Vertical splitter.
    out.vsplit = QRect(out.tree.right() + 1, top, in.vsplitWidth, available);
    // 10., 11. Detail grid and attachment preview share the rest below the splitter.
    const int restTop = out.hsplitVisible ? out.hsplit.bottom() + 1 : top;
    const int rest = std::max(0, top + available - restTop);
    if (out.detailVisible) {
        const int h = in.previewVisible ? rest / 2 : rest;
        out.detail = QRect(listLeft, restTop, listWidth, std::max(30, h));
    }
    if (in.previewVisible) {
        const int y = out.detailVisible ? out.detail.bottom() + 1 : restTop;
        out.preview = QRect(listLeft, y, listWidth, std::max(0, top + available - y));
    }
    // 12. Empty-folder picture.
    if (out.emptyShown)
        out.emptyPicture = QRect(listLeft, restTop, std::min(listWidth, kMaxEmptyPictureWidth), rest);
    // 13. Picker buttons: one row under the list area, OK two widths left of the centre.
    if (out.pickerButtonsVisible) {
        int x = win.width() / 2 - 2 * in.okWidth;
        for (int i = 0; i < 5; ++i) {
            out.pickerButtons.push_back(QRect(x, top + available + 10, in.okWidth, in.okHeight));
            x += in.okWidth + kPickerGap;
        }
    }
    // 15. Business-unit box as wide as the tree.
    out.businessUnit = QRect(treeLeft, 0, in.treeWidth, 0);
    // 16. Search row.
    out.searchRow = searchRow(in, listLeft);
    // 20. The embedded form takes the list grid's place.
    if (in.subformShown)
        out.subform = out.list;
    // 23. The notice right-aligned at the window's right edge.
    out.notice = QRect(win.width() - 5 - in.noticeWidth, 0, in.noticeWidth, 0);
    return out;
}

int heightPercentSetting(int nstatus) {
    // The splitter stores three decimals ("62.500"); older rows hold whole numbers.
    bool ok = false;
    const double value = getsetting(QStringLiteral("height_percent"), QStringLiteral("50"), QStringLiteral("grid%1\\size").arg(nstatus))
                             .toString()
                             .trimmed()
                             .replace(u',', u'.')
                             .toDouble(&ok);
    return ok && value >= 0 ? qRound(value) : 50;
}

}  // namespace mivo::navigator
