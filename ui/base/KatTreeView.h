#pragma once

#include "ui/base/BaseTreeView.h"
#include "ui/base/entryparts/FolderFiling.h"

namespace mivo::ui {

class StandardForm;

// The folder tree of one entry with ticks: ticked folders hold the entry. The filings are
// buffered in the form's session and saved by its OK.
class KatTreeView : public BaseTreeView {
    Q_OBJECT
public:
    KatTreeView(StandardForm& form, RightsCheck rights = loggedInUserRights(), QWidget* parent = nullptr);

    int ntype = 0;
    int ntype2 = 0;
    qint64 nzuord = 0;
    bool lMultiSelect = true;

    // Builds the tree and files the entry into `nkat` when above 0.
    void start(qint64 nkat, const FolderTreeOptions& options = {});
    // Ticks and bolds the filed folders, takes the plant of a filed folder, hides an empty tree
    // and disables it read-only.
    void katrefresh();
    FolderFiling& filing() { return filing_; }
    QTreeWidgetItem* aktnode() const { return currentItem(); }
    int nodeCount() const { return filing_.nodeCount(); }

private:
    void ticked(QTreeWidgetItem* item, int column);

    StandardForm& form_;
    FolderFiling filing_;
    bool filling_ = false;
};

}  // namespace mivo::ui
