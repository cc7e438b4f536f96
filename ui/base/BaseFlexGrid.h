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

    // A leading column of "+" / "−" marks: a row with deeper rows below it (by its level)
    // folds them away and opens them again. Switching it on inserts the column before the
    // others, switching it off takes it away.
    bool plusminus() const { return plusminus_; }
    void setPlusminus(bool on);
    void setRowLevel(int row, int level);
    int rowLevel(int row) const;
    bool hasSubRows(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);

signals:
    void Cellchange(int row, int col);
    // Leaving a cell; set cancel to stay on it.
    void Leavecell(int row, int col, bool& cancel);

private:
    void updateMarks();
    bool moving_ = false;
    bool plusminus_ = false;
};

}  // namespace mivo::ui
