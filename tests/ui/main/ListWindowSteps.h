#pragma once

#include "ui/main/FolderTree.h"
#include "ui/main/Hauptfrm.h"
#include "ui/main/ListArea.h"

#include <QTreeWidgetItem>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace mivo::test {

// A click on the node `key` of the group, as the user makes it: choosing another node is its
// click; the node already chosen is clicked again.
inline void clickNode(nav::MainForm& form, const QString& group, const QString& key) {
    form.selectGroup(group);
    QTreeWidgetItem* item = form.tree()->itemByKey(key);
    ASSERT_TRUE(item) << key.toStdString();
    if (form.tree()->currentItem() == item)
        form.nodeClick(item);
    else
        form.tree()->setCurrentItem(item);
}

// The ids of the listed rows, sorted.
inline std::vector<qint64> listedIds(const nav::ListArea& area) {
    std::vector<qint64> out;
    for (int r = 0; area.rows() && r < area.rows()->rowCount(); ++r)
        out.push_back(area.rows()->id(r));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace mivo::test
