#include "ui/base/BaseFlexGrid.h"

namespace mivo::ui {

BaseFlexGrid::BaseFlexGrid(QWidget* parent) : QTableWidget(parent) {
    connect(this, &QTableWidget::cellChanged, this, [this](int r, int c) { emit Cellchange(r, c); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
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

}  // namespace mivo::ui
