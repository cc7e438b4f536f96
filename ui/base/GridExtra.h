#pragma once

#include <QObject>
#include <QString>

namespace mivo::ui {

class BaseGrid;

// Search, filter and column sort for a grid: attached by naming the grid.
class GridExtra : public QObject {
    Q_OBJECT
public:
    explicit GridExtra(BaseGrid& grid);

    // Moves to the next row (after the current one, wrapping) with a cell containing the
    // text, case ignored. False when no row has it.
    bool search(const QString& text);
    // Shows only rows with a cell containing the text; empty shows all.
    void setFilter(const QString& text);
    // Sorts by the column (header click does the same).
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);

private:
    BaseGrid& grid_;
};

}  // namespace mivo::ui
