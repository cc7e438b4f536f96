#include "navigator/TreeHeaderButtons.h"

#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/services/TreeState.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace mivo::navigator {

void expandTree(QTreeWidget& tree, TreeExpand mode) {
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        nodes.push_back(*it);
    if (nodes.size() <= 1)
        return;
    QTreeWidgetItem* shown = nodes.front();
    if (mode == TreeExpand::Chosen) {
        for (QTreeWidgetItem* n : nodes)
            n->setExpanded(false);
        for (QTreeWidgetItem* n : nodes)
            if (n->font(0).bold() || n->checkState(0) == Qt::Checked) {
                shown = n;
                break;
            }
        for (QTreeWidgetItem* p = shown->parent(); p; p = p->parent())
            p->setExpanded(true);
    } else {
        tree.setUpdatesEnabled(false);
        for (QTreeWidgetItem* n : nodes)
            if (n->childCount() > 1)
                n->setExpanded(mode == TreeExpand::All || !n->parent());
        tree.setUpdatesEnabled(true);
    }
    tree.scrollToItem(shown);
}

TreeHeaderButtons::TreeHeaderButtons(MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Commandgroup1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const char* tips[] = {"Alles expandieren", "Bis zur zweiten Ebene reduzieren", "Aktuell selektierte Kategorie expandieren"};
    const char* texts[] = {"+", "±", "◎"};
    const TreeExpand modes[] = {TreeExpand::All, TreeExpand::TopLevel, TreeExpand::Chosen};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("expand%1").arg(i + 1));
        b->setText(QString::fromUtf8(texts[i]));
        b->setToolTip(QString::fromUtf8(tips[i]));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, mode = modes[i]] { clicked(mode); });
        row->addWidget(b);
        buttons_[i] = b;
    }
}

QToolButton* TreeHeaderButtons::button(int n) const { return n >= 1 && n <= 3 ? buttons_[n - 1] : nullptr; }

void TreeHeaderButtons::clicked(TreeExpand mode) {
    FolderTree* tree = form_.tree();
    if (!tree)
        return;
    if (QTreeWidgetItem* current = tree->currentItem())
        saveSelectedNode(form_.nstatus(), form_.groupNumber(), FolderTree::keyOf(current));
    // The tree as stored; its chosen node is listed again.
    form_.treerefresh(false);
    if (form_.tree())
        expandTree(*form_.tree(), mode);
}

}  // namespace mivo::navigator
