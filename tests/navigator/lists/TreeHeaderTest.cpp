#include "navigator/TreeHeaderButtons.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace mivo::nav {
namespace {

// A (A1 (A1a, A1b*), A2 (A2a)), B (B1); * the chosen folder, shown bold.
struct SmallTree {
    SmallTree() {
        const auto node = [](QTreeWidgetItem* parent, const char* text) {
            auto* item = new QTreeWidgetItem(parent, QStringList{QString::fromLatin1(text)});
            return item;
        };
        a = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("A")});
        a1 = node(a, "A1");
        node(a1, "A1a");
        chosen = node(a1, "A1b");
        QFont bold = chosen->font(0);
        bold.setBold(true);
        chosen->setFont(0, bold);
        a2 = node(a, "A2");
        node(a2, "A2a");
        b = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("B")});
        node(b, "B1");
    }
    QTreeWidget tree;
    QTreeWidgetItem *a, *a1, *a2, *b, *chosen;
};

TEST(TreeHeaderTest, TheThreeButtonsOpenTheTree) {
    struct Case {
        navigator::TreeExpand mode;
        bool startExpanded;
        bool a, a1, a2, b;
    };
    const std::vector<Case> cases = {
        {navigator::TreeExpand::All, false, true, true, false, false},     // a node with one child stays collapsed
        {navigator::TreeExpand::TopLevel, true, true, false, true, true},  // deeper nodes with several children close
        {navigator::TreeExpand::Chosen, true, true, true, false, false},   // only the way to the chosen folder
    };
    for (const Case& c : cases) {
        SmallTree t;
        for (QTreeWidgetItem* n : {t.a, t.a1, t.a2, t.b})
            n->setExpanded(c.startExpanded);
        navigator::expandTree(t.tree, c.mode);
        EXPECT_EQ(t.a->isExpanded(), c.a) << int(c.mode);
        EXPECT_EQ(t.a1->isExpanded(), c.a1) << int(c.mode);
        EXPECT_EQ(t.a2->isExpanded(), c.a2) << int(c.mode);
        EXPECT_EQ(t.b->isExpanded(), c.b) << int(c.mode);
    }
}

}  // namespace
}  // namespace mivo::nav
