#pragma once

#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"

#include "tests/frame/forms/DialogDriver.h"

#include <QTreeWidgetItem>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace mivo::test {

// A click on the node `key` of the group, as the user makes it: choosing another node is its
// click; the node already chosen is clicked again.
inline void clickNode(navigator::MainForm& form, const QString& group, const QString& key) {
    form.selectGroup(group);
    QTreeWidgetItem* item = form.tree()->itemByKey(key);
    ASSERT_TRUE(item) << key.toStdString();
    if (form.tree()->currentItem() == item)
        form.nodeClick(item);
    else
        form.tree()->setCurrentItem(item);
}

// The ids of the listed rows, sorted.
inline std::vector<qint64> listedIds(const navigator::ListArea& area) {
    std::vector<qint64> out;
    for (int r = 0; area.rows() && r < area.rows()->rowCount(); ++r)
        out.push_back(area.rows()->id(r));
    std::sort(out.begin(), out.end());
    return out;
}

// What the navigator opened as a picker by `oeffnen` lists under the node `key` of the group;
// the picker is closed again without a choice. `geoeffnet` false: no picker came up.
struct PickerListe {
    bool geoeffnet = false;
    std::vector<qint64> gelistet;
};
inline PickerListe pickerListe(const std::function<void()>& oeffnen, const QString& group, const QString& key) {
    PickerListe out;
    whenModalOpens([&](QWidget* d) {
        auto* picker = qobject_cast<navigator::Auswahl*>(d);
        out.geoeffnet = picker != nullptr;
        if (picker) {
            clickNode(picker->haupt(), group, key);
            out.gelistet = listedIds(navigator::ListArea::of(picker->haupt()));
        }
        d->close();
    });
    oeffnen();
    return out;
}

}  // namespace mivo::test
