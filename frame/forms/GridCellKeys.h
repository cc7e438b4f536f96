#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace mivo::frame {

enum GridCellActionCode : int { GridCellEnter = 1, GridCellInsert = 6, GridCellDelete = 7 };

// The object that handles the actions of a grid's cells (Enter on a row, Insert, Delete).
class GridCellHandler {
public:
    virtual ~GridCellHandler() = default;
    // cell: the current cell; for GridCellEnter its row is the record the user chose.
    virtual void GridCellAction(int action, const QModelIndex& cell) = 0;
};

// The keyboard contract of a grid's cells, installed on the view and on its cell editors:
// Insert/Delete/Enter go to the handler; Tab in the last and Shift+Tab in the first column
// leave the grid; in a multi-line cell Up/Down move between rows; a double-click acts as Enter.
// Without a handler, Enter and double-click run the double-click action the form gives.
class GridCellKeys : public QObject {
    Q_OBJECT
public:
    explicit GridCellKeys(QAbstractItemView* view);

    void setHandler(GridCellHandler* handler) { handler_ = handler; }
    void setDoubleClickAction(std::function<void(const QModelIndex&)> action) {
        doubleClick_ = std::move(action);
    }
    // Cell editors pass their keys through the same contract.
    void watchEditor(QWidget* editor, bool multiLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* key, bool multiLineEditor);
    void enter(const QModelIndex& cell);
    void leaveGrid(bool forward);
    bool isEdgeColumn(int column, bool last) const;

    QAbstractItemView* view_;
    GridCellHandler* handler_ = nullptr;
    std::function<void(const QModelIndex&)> doubleClick_;
};

// Cell editors without a border: a line (text box) or several lines (edit box), wired to the
// grid's keyboard contract.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridCellDelegate(GridCellKeys* keys, bool multiLine, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QPointer<GridCellKeys> keys_;
    bool multiLine_;
};

}  // namespace mivo::frame
