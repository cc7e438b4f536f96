#pragma once

#include <QWidget>

class QToolButton;
class QTreeWidget;

namespace mivo::navigator {

class MainForm;

// How the tree header's buttons open the folder tree.
enum class TreeExpand {
    All,       // every node with more than one child expanded
    TopLevel,  // nodes with more than one child: top nodes expanded, deeper ones collapsed
    Chosen,    // everything collapsed, then the chosen folder (bold or ticked) brought into view
};
// Applies `mode` to `tree` (a tree of a single node is left alone); the first node, or the
// chosen one, is made visible.
void expandTree(QTreeWidget& tree, TreeExpand mode);

// The three buttons of the tree header (`Commandgroup1`): the selected node is kept, the tree
// rebuilt and opened as the button says; the tree keeps the states it shows.
class TreeHeaderButtons : public QWidget {
    Q_OBJECT
public:
    TreeHeaderButtons(MainForm& form, QWidget* parent);
    QToolButton* button(int n) const;  // 1 to 3
    void clicked(TreeExpand mode);

private:
    MainForm& form_;
    QToolButton* buttons_[3] = {};
};

}  // namespace mivo::navigator
