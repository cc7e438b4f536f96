/*
 * Gives the choice box a table as its popup, with one column for each column of the row source.
 * The model and the view are set once in the constructor; rowsChanged then fills headings and
 * cells, and showPopup fits the width before the list opens.
 */
#include "ui/base/BaseComboGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace mivo::ui {

BaseComboGrid::BaseComboGrid(QWidget* parent) : BaseCombo(parent) {
    model_ = new QStandardItemModel(this);
    setModel(model_);
    grid_ = new QTableView(this);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    setView(grid_);
}

void BaseComboGrid::setColumnCaptions(const QStringList& captions) {
    captions_ = captions;
    rowsChanged();
}

void BaseComboGrid::rowsChanged() {
    // At least one column remains, even when the source names none.
    const int columns = std::max(1, columnCount());
    model_->setColumnCount(columns);
    // A missing or short caption list falls back to the field name, column by column.
    for (int c = 0; c < columns; ++c)
        model_->setHeaderData(c, Qt::Horizontal, captions_.value(c, columnNames().value(c)));
    for (int r = 0; r < count(); ++r) {
        const QStringList texts = rowColumns(r);
        // Starts at 1 because column 0, the box's own text, is not filled here.
        for (int c = 1; c < columns; ++c) {
            auto* item = new QStandardItem(texts.value(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            model_->setItem(r, c, item);
        }
    }
    grid_->horizontalHeader()->setVisible(columns > 1);
    grid_->resizeColumnsToContents();
}

void BaseComboGrid::showPopup() {
    // The list is as wide as its columns need, at least as wide as the box.
    grid_->resizeColumnsToContents();
    // Room for the scroll bar and both frame edges is added to the column widths.
    int wide = grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c)
        wide += grid_->columnWidth(c);
    grid_->setMinimumWidth(std::max(wide, width()));
    BaseCombo::showPopup();
}

}  // namespace mivo::ui
