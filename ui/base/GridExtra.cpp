#include "ui/base/GridExtra.h"

#include "ui/base/BaseGrid.h"

namespace mivo::ui {

GridExtra::GridExtra(BaseGrid& grid) : QObject(&grid), grid_(grid) {
    grid_.setSortingEnabled(true);
    grid_.sortByColumn(-1, Qt::AscendingOrder);  // keep the cursor's order until a header is clicked
}

bool GridExtra::search(const QString& text) {
    QAbstractItemModel* m = grid_.model();
    if (!m || text.trimmed().isEmpty() || m->rowCount() == 0)
        return false;
    const int rows = m->rowCount();
    const int start = grid_.currentIndex().isValid() ? grid_.currentIndex().row() + 1 : 0;
    for (int i = 0; i < rows; ++i) {
        const int r = (start + i) % rows;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->data(m->index(r, c)).toString().contains(text.trimmed(), Qt::CaseInsensitive)) {
                grid_.setCurrentIndex(m->index(r, c));
                return true;
            }
        }
    }
    return false;
}

void GridExtra::setFilter(const QString& text) {
    grid_.proxy()->setFilterFixedString(text.trimmed());
}

void GridExtra::sortBy(int column, Qt::SortOrder order) {
    grid_.sortByColumn(column, order);
}

}  // namespace mivo::ui
