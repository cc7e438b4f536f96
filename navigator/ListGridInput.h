#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QModelIndex;

namespace mivo::navigator {

class ListArea;
class MainForm;

// What the user does with the list grid's mouse beyond the row change: header clicks (sort,
// tick-all), the manual order of planning rows, dragging addresses out as vCards, dropping
// files in, and the list/detail splitter's stored share.
class ListGridInput : public QObject {
    Q_OBJECT
public:
    ListGridInput(MainForm& form, ListArea& area);
    // The row the first click on `sortierung` remembered; 0 when none.
    qint64 rememberedRow() const { return remembered_; }
    void headerClicked(int column, bool modifier);
    void cellClicked(const QModelIndex& index);
    void splitMoved();
    // The tree/list splitter: the tree's width stored ("width" in "treeview\size.<nstatus>").
    void treeSplitMoved();
    // Double click and Enter: the toolbar's "Bearbeiten" in the main window, "OK" in a picker.
    void openCurrent();
    // The row context menu `itemmenu`: its bars press the toolbar buttons they stand for.
    void itemMenu(const QPoint& at);
    // Re-lists the node after 500 ms, so that repeated clicks re-list once.
    void relistSoon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString treeSizeSection() const;
    void dragAddresses();
    void pressToolButton(const QString& name);

    MainForm& form_;
    ListArea& area_;
    QTimer relist_;
    qint64 remembered_ = 0;
    QPoint pressAt_;
    bool pressed_ = false;
};

}  // namespace mivo::navigator
