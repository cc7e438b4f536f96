/*
 * Extends a table widget with cells made on demand, a veto on leaving a cell, and rows that fold
 * by level. Level and fold state live in the items of the mark column 0, and updateMarks() derives
 * every row's visibility and mark from them. While that column is on, the caller's own columns
 * stand one place further right.
 */
#include "ui/base/BaseFlexGrid.h"

#include <QSignalBlocker>

namespace mivo::ui {

namespace {
// Qt::UserRole itself holds the caller's cell tag, so the fold data use roles of their own.
constexpr int kLevelRole = Qt::UserRole + 10;
constexpr int kCollapsedRole = Qt::UserRole + 11;
constexpr int kMarkWidth = 18;
}  // namespace

BaseFlexGrid::BaseFlexGrid(QWidget* parent) : QTableWidget(parent) {
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (plusminus_ && c == 0 && hasSubRows(r))
            setExpanded(r, !isExpanded(r));
    });
    connect(this, &QTableWidget::cellChanged, this, [this](int r, int c) { emit Cellchange(r, c); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        // On entering the grid there is no previous cell to leave. The move back after a cancel
        // runs with moving_ set, so it does not ask again.
        if (moving_ || pr < 0 || pc < 0)
            return;
        bool cancel = false;
        emit Leavecell(pr, pc, cancel);
        if (cancel && (r != pr || c != pc)) {
            moving_ = true;
            setCurrentCell(pr, pc);
            moving_ = false;
        }
    });
}

QTableWidgetItem* BaseFlexGrid::cell(int row, int col) {
    QTableWidgetItem* i = item(row, col);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(row, col, i);
    }
    return i;
}

void BaseFlexGrid::setCellLocked(int row, int col, bool locked) {
    QTableWidgetItem* i = cell(row, col);
    i->setFlags(locked ? i->flags() & ~Qt::ItemIsEditable : i->flags() | Qt::ItemIsEditable);
}

void BaseFlexGrid::setCellItalic(int row, int col, bool italic) {
    QTableWidgetItem* i = cell(row, col);
    QFont f = i->font();
    f.setItalic(italic);
    i->setFont(f);
}

void BaseFlexGrid::setPlusminus(bool on) {
    if (on == plusminus_)
        return;
    plusminus_ = on;
    // The mark column comes and goes without Cellchange or Leavecell being sent.
    const QSignalBlocker quiet(this);
    if (on) {
        insertColumn(0);
        setColumnWidth(0, kMarkWidth);
        for (int r = 0; r < rowCount(); ++r)
            setCellLocked(r, 0, true);
        updateMarks();
    } else {
        // Folded rows are shown first, since without marks nobody could open them. Removing the
        // column also drops the levels and fold states kept in it.
        for (int r = 0; r < rowCount(); ++r)
            setRowHidden(r, false);
        removeColumn(0);
    }
}

void BaseFlexGrid::setRowLevel(int row, int level) {
    if (!plusminus_)
        return;
    const QSignalBlocker quiet(this);  // marks are no cell changes of the user's
    cell(row, 0)->setData(kLevelRole, level);
    updateMarks();
}

int BaseFlexGrid::rowLevel(int row) const {
    const QTableWidgetItem* i = plusminus_ ? item(row, 0) : nullptr;
    return i ? i->data(kLevelRole).toInt() : 0;
}

bool BaseFlexGrid::hasSubRows(int row) const {
    // Only the next row counts: levels 0, 2 make the first row a parent, levels 1, 1 do not.
    return plusminus_ && row + 1 < rowCount() && rowLevel(row + 1) > rowLevel(row);
}

bool BaseFlexGrid::isExpanded(int row) const {
    const QTableWidgetItem* i = plusminus_ ? item(row, 0) : nullptr;
    return !(i && i->data(kCollapsedRole).toBool());
}

void BaseFlexGrid::setExpanded(int row, bool expanded) {
    if (!plusminus_ || row < 0 || row >= rowCount())
        return;
    const QSignalBlocker quiet(this);
    cell(row, 0)->setData(kCollapsedRole, !expanded);
    updateMarks();
}

// Callers block the grid's signals beforehand, because setting the mark texts would otherwise be
// reported as cell changes.
void BaseFlexGrid::updateMarks() {
    // A row is shown while no row above it on its path is folded.
    std::vector<std::pair<int, bool>> path;  // level, folded
    for (int r = 0; r < rowCount(); ++r) {
        const int level = rowLevel(r);
        // Rows of the same or a deeper level are no ancestors of this one. With levels 0, 1, 2, 1
        // and the second row folded, the third row is hidden; the fourth drops the second from the
        // path and is shown.
        while (!path.empty() && path.back().first >= level)
            path.pop_back();
        bool hidden = false;
        for (const auto& [l, folded] : path)
            hidden = hidden || folded;
        setRowHidden(r, hidden);
        const bool sub = hasSubRows(r);
        QTableWidgetItem* mark = cell(r, 0);
        mark->setText(sub ? (isExpanded(r) ? QStringLiteral("−") : QStringLiteral("+")) : QString());
        mark->setTextAlignment(Qt::AlignCenter);
        mark->setFlags(mark->flags() & ~Qt::ItemIsEditable);
        // A row without deeper rows never counts as folded, even if its stored state says so.
        path.emplace_back(level, sub && !isExpanded(r));
    }
}

}  // namespace mivo::ui
