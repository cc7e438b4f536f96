#pragma once

#include <QTableWidget>

namespace mivo::ui {

// Cell grid: rows and columns set by code, cells with text, tag, lock, italics and colour.
// Row 0 and column 0 may serve as headers (fixed rows/cols).
class BaseFlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit BaseFlexGrid(QWidget* parent = nullptr);

    void setRows(int rows) { setRowCount(rows); }
    void setCols(int cols) { setColumnCount(cols); }
    // The cell, created when missing.
    QTableWidgetItem* cell(int row, int col);
    void setCellText(int row, int col, const QString& text) { cell(row, col)->setText(text); }
    void setCellTag(int row, int col, const QVariant& tag) { cell(row, col)->setData(Qt::UserRole, tag); }
    void setCellLocked(int row, int col, bool locked);
    void setCellItalic(int row, int col, bool italic);
    void setCellBackColor(int row, int col, const QColor& color) { cell(row, col)->setBackground(color); }
    // Fits the column to its contents.
    void autoFitColumn(int col) { resizeColumnToContents(col); }

signals:
    void Cellchange(int row, int col);
    // Leaving a cell; set cancel to stay on it.
    void Leavecell(int row, int col, bool& cancel);

private:
    bool moving_ = false;
};

}  // namespace mivo::ui
