#include "frame/forms/GridCellKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace mivo::frame;

namespace {

struct RecordingHandler : GridCellHandler {
    QList<QPair<int, int>> actions;  // action, row
    void GridCellAction(int action, const QModelIndex& cell) override {
        actions.append({action, cell.row()});
    }
};

// A form with a field before the grid, the grid of 3 x 3 cells, and a field after it.
class GridCellKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(before);
        layout->addWidget(view);
        layout->addWidget(after);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
        view->setModel(&model);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        view->setFocus();
    }
    void TearDown() override { delete keys; }

    void goTo(int row, int column) { view->setCurrentIndex(model.index(row, column)); }

    QWidget form;
    QLineEdit* before = new QLineEdit;
    QTableView* view = new QTableView;
    QLineEdit* after = new QLineEdit;
    QStandardItemModel model;
    GridCellKeys* keys = new GridCellKeys(view);
    RecordingHandler handler;
};

TEST_F(GridCellKeysTest, InsertDeleteAndEnterGoToTheHandler) {
    keys->setHandler(&handler);
    goTo(1, 1);
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClick(view, Qt::Key_Delete);
    goTo(2, 0);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(model.index(0, 2)).center());
    EXPECT_EQ(handler.actions, (QList<QPair<int, int>>{{GridCellInsert, 1},
                                                         {GridCellDelete, 1},
                                                         {GridCellEnter, 2},
                                                         {GridCellEnter, 0}}));
    EXPECT_EQ(view->currentIndex().row(), 0);
}

TEST_F(GridCellKeysTest, WithoutHandlerEnterRunsTheDoubleClickActionOnce) {
    QList<int> rows;
    keys->setDoubleClickAction([&](const QModelIndex& cell) { rows << cell.row(); });
    goTo(1, 0);
    QTest::keyClick(view, Qt::Key_Enter);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(model.index(2, 1)).center());
    EXPECT_EQ(rows, (QList<int>{1, 2}));
    QTest::keyClick(view, Qt::Key_Insert);  // nobody handles it: the grid's own behaviour
    EXPECT_EQ(rows.size(), 2);
}

TEST_F(GridCellKeysTest, TabLeavesTheGridOnlyAtItsEdges) {
    goTo(0, 1);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->currentIndex().column(), 2);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    view->setFocus();
    goTo(1, 0);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(GridCellKeysTest, UpAndDownInAMultiLineCellMoveBetweenRows) {
    auto* delegate = new GridCellDelegate(keys, true, view);
    view->setItemDelegate(delegate);
    goTo(1, 1);
    view->edit(model.index(1, 1));
    auto* editor = view->findChild<QPlainTextEdit*>(QStringLiteral("grdEditBox"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);
    editor->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(model.item(1, 1)->text(), QStringLiteral("Zeile 1\nZeile 2"));
}

}  // namespace
