/*
 * Shows the folders of one entry as a tree and turns ticks into filings. start() hands the public
 * settings to the filing object, builds the nodes from its roots and folders and ends in
 * katrefresh(), which paints ticks and bold type from the filing. A user's tick runs through
 * ticked() into the filing and back through katrefresh(), so the filing and not the widget decides
 * what is shown. filling_ marks the code's own item changes, which also emit itemChanged.
 */
#include "ui/base/KatTreeView.h"

#include "frame/core/AppContext.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm.h"
#include "ui/base/StandardForm2.h"

#include <QSet>
#include <vector>

namespace mivo::ui {

KatTreeView::KatTreeView(StandardForm& form, RightsCheck rights, QWidget* parent)
    : BaseTreeView(parent), form_(form), filing_(form.session(), std::move(rights)) {
    filing_.registry = &lookupTypeRow;
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, &KatTreeView::ticked);
}

void KatTreeView::start(qint64 nkat, const FolderTreeOptions& options) {
    filing_.ntype = ntype;
    filing_.ntype2 = ntype2;
    filing_.nzuord = nzuord;
    filing_.lMultiSelect = lMultiSelect;
    if (auto* entry = qobject_cast<StandardForm2*>(&form_))
        filing_.setReadOnly(entry->lreadonly());
    filing_.start(nkat, options);
    // The filing's start() may settle on another ntype2, so it is read back once that call is
    // done.
    ntype2 = filing_.ntype2;
    filling_ = true;
    clearNodes();
    for (const FolderRoot& r : filing_.roots())
        addNode(QString(), r.key, {r.text}, 0);
    // A child may come before its parent in folder order: place what can be placed until
    // nothing moves; the rest are top folders.
    std::vector<const FolderNode*> pending;
    // All keys are known before the first folder is placed: a parent that merely comes later can
    // be told from one that is not in the tree.
    QSet<QString> keys;
    for (const FolderRoot& r : filing_.roots())
        keys.insert(r.key);
    for (const FolderNode& n : filing_.folders()) {
        pending.push_back(&n);
        keys.insert(n.key);
    }
    while (!pending.empty()) {
        std::vector<const FolderNode*> later;
        for (const FolderNode* n : pending) {
            const bool underFolder = keys.contains(n->parentKey) && n->parentKey != n->key;
            if (underFolder && !node(n->parentKey)) {
                later.push_back(n);
                continue;
            }
            if (QTreeWidgetItem* item = addNode(underFolder ? n->parentKey : QString(), n->key, {n->text}, n->id)) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, Qt::Unchecked);
                item->setToolTip(0, filing_.fullPath(n->id));
            }
        }
        // A pass that places nothing would repeat forever. With A under B and B under A both are
        // put off, both parent keys are dropped here, and the next pass adds A and B as top
        // folders.
        if (later.size() == pending.size()) {  // a loop of parents: show them at the top
            for (const FolderNode* n : later)
                keys.remove(n->parentKey);
        }
        pending.swap(later);
    }
    expandAll();
    filling_ = false;
    katrefresh();
}

void KatTreeView::katrefresh() {
    filling_ = true;
    for (const FolderNode& n : filing_.folders()) {
        QTreeWidgetItem* item = node(n.key);
        if (!item)
            continue;
        const bool filed = filing_.isFiled(n.id);
        item->setCheckState(0, filed ? Qt::Checked : Qt::Unchecked);
        QFont f = item->font(0);
        f.setBold(filed);
        item->setFont(0, f);
    }
    filling_ = false;
    if (const qint64 plant = filing_.filedPlant())
        frame::appContext().nav.akt_nwerid = plant;
    setVisible(filing_.nodeCount() > 0);
    setEnabled(!filing_.readOnly());
}

void KatTreeView::ticked(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0)
        return;
    const qint64 id = item->data(0, Qt::UserRole + 1).toLongLong();
    const bool want = item->checkState(0) == Qt::Checked;
    // The form counts as changed only when setFiled() returns true; the katrefresh() below then
    // shows the filing's state, even if that undoes the tick.
    if (filing_.setFiled(id, want))
        form_.setLchangedreally(true);
    // The form's folder key comes from the first folder with a number range.
    if (!filing_.numberRangeKey().isEmpty()) {
        const QVariant key = form_.property("akt_ckey");
        if (key.isValid() && key.toString().isEmpty())
            form_.setProperty("akt_ckey", filing_.numberRangeKey());
    }
    katrefresh();
}

}  // namespace mivo::ui
