/*
 * Filters key presses and double-clicks of an item view and of the cell editors the delegate
 * creates for it. Key presses go to handleKey, which works on the view's current index and returns
 * true to swallow the event or false to leave it to Qt. Enter and a double-click meet in enter(),
 * where a handler takes precedence over the callback. The delegate registers each new editor
 * through watchEditor, which also marks it as single-line or multi-line.
 */
#include "frame/forms/GridCellKeys.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>

namespace mivo::frame {

GridCellKeys::GridCellKeys(QAbstractItemView* view) : QObject(view), view_(view) {
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
}

void GridCellKeys::watchEditor(QWidget* editor, bool multiLine) {
    editor->installEventFilter(this);
    // The mark travels with the editor, so one filter can serve both kinds. The view and its
    // viewport don't carry it, and a missing property reads as false.
    editor->setProperty("mivoMultiLine", multiLine);
}

bool GridCellKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const bool multiLine = watched->property("mivoMultiLine").toBool();
        return handleKey(static_cast<QKeyEvent*>(event), multiLine);
    }
    // Only the viewport counts: its mouse positions are in the coordinates indexAt expects, and a
    // double-click inside an editor keeps its usual text selection.
    if (event->type() == QEvent::MouseButtonDblClick && watched == view_->viewport()) {
        const QModelIndex cell = view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!cell.isValid())
            return false;
        view_->setCurrentIndex(cell);
        enter(cell);
        return true;
    }
    return false;
}

bool GridCellKeys::handleKey(QKeyEvent* key, bool multiLineEditor) {
    const QModelIndex current = view_->currentIndex();
    // Enter on the numeric keypad carries KeypadModifier and would otherwise fail the tests for no
    // modifier below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // Without a handler the key goes on to the view or editor, so Delete still removes text
        // there. With one, the current index is passed even when invalid, as in an empty grid, and
        // the handler must cope with that.
        if (!handler_ || mods != Qt::NoModifier)
            return false;
        handler_->GridCellAction(key->key() == Qt::Key_Insert ? GridCellInsert : GridCellDelete,
                                 current);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        enter(current);
        // Swallowed even when enter() found nothing to do, so the key does not travel on to a
        // dialog's default button.
        return true;  // always consumed
    case Qt::Key_Tab:
        if (mods == Qt::NoModifier && current.isValid() && isEdgeColumn(current.column(), true)) {
            leaveGrid(true);
            return true;
        }
        return false;
    // Shift+Tab arrives as Backtab with the Shift modifier set, so modifiers are not tested here.
    case Qt::Key_Backtab:
        if (current.isValid() && isEdgeColumn(current.column(), false)) {
            leaveGrid(false);
            return true;
        }
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!multiLineEditor || mods != Qt::NoModifier || !current.isValid())
            return false;
        // In row 0, Up gives -1: the range test stops the move, but the key is still swallowed and
        // the text cursor stays put.
        const int row = current.row() + (key->key() == Qt::Key_Up ? -1 : 1);
        if (row >= 0 && row < view_->model()->rowCount(current.parent()))
            view_->setCurrentIndex(current.sibling(row, current.column()));
        return true;
    }
    default:
        return false;
    }
}

void GridCellKeys::enter(const QModelIndex& cell) {
    if (!cell.isValid())
        return;
    if (handler_)
        handler_->GridCellAction(GridCellEnter, cell);
    else if (doubleClick_)
        doubleClick_(cell);
}

// Goes by what the user sees: in a table the columns are walked in visual order and hidden ones
// skipped. With columns 0, 1, 2 in their usual order and 2 hidden, column 1 is the last edge.
// Other views are judged by the model's column count alone.
bool GridCellKeys::isEdgeColumn(int column, bool last) const {
    if (const auto* table = qobject_cast<const QTableView*>(view_)) {
        const QHeaderView* header = table->horizontalHeader();
        for (int visual = last ? header->count() - 1 : 0; visual >= 0 && visual < header->count();
             visual += last ? -1 : 1) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                return logical == column;
        }
        return false;
    }
    return column == (last ? view_->model()->columnCount() - 1 : 0);
}

// Walks the focus chain, which is a ring, to the next usable widget outside the view; its viewport
// and open editors are skipped as descendants. Coming back to the view means there is no other
// target, and the focus stays where it is. The guard bounds the walk at 1000 steps.
void GridCellKeys::leaveGrid(bool forward) {
    QWidget* window = view_->window();
    QWidget* candidate = view_;
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == view_)
            return;
        if (candidate != view_ && !view_->isAncestorOf(candidate) && candidate->isEnabled() &&
            candidate->isVisibleTo(window) && (candidate->focusPolicy() & Qt::TabFocus) &&
            candidate->window() == window) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

GridCellDelegate::GridCellDelegate(GridCellKeys* keys, bool multiLine, QObject* parent)
    : QStyledItemDelegate(parent), keys_(keys), multiLine_(multiLine) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    QWidget* editor = nullptr;
    if (multiLine_) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setObjectName(QStringLiteral("grdEditBox"));
        editor = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setObjectName(QStringLiteral("grdTextBox"));
        editor = edit;
    }
    // keys_ is a QPointer and turns null if the key object is destroyed before the delegate;
    // editors then work without the filter.
    if (keys_)
        keys_->watchEditor(editor, multiLine_);
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(editor))
        edit->setPlainText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(editor))
        model->setData(index, edit->toPlainText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace mivo::frame
