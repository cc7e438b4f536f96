#pragma once

#include "ui/base/BaseCombo.h"

class QStandardItemModel;
class QTableView;

namespace mivo::ui {

// A choice box whose list is a grid: every shown column of the row source side by side
// under its heading, the first one the box's text.
class BaseComboGrid : public BaseCombo {
    Q_OBJECT
public:
    explicit BaseComboGrid(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    // Headings of the columns; default the field names.
    void setColumnCaptions(const QStringList& captions);

    void showPopup() override;

protected:
    void rowsChanged() override;

private:
    QStandardItemModel* model_;
    QTableView* grid_;
    QStringList captions_;
};

}  // namespace mivo::ui
