#include "ui/base/BaseTreeView.h"

namespace mivo::ui {

BaseTreeView::BaseTreeView(QWidget* parent) : QTreeWidget(parent) {}

QTreeWidgetItem* BaseTreeView::addNode(const QString& parentKey, const QString& key, const QStringList& texts,
                                       const QVariant& tag) {
    if (key.isEmpty() || nodes_.contains(key))
        return nullptr;
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : nodes_.value(parentKey);
    if (!parentKey.isEmpty() && !parent)
        return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(this, texts);
    item->setData(0, Qt::UserRole, key);
    item->setData(0, Qt::UserRole + 1, tag);
    nodes_.insert(key, item);
    return item;
}

QString BaseTreeView::keyOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void BaseTreeView::clearNodes() {
    clear();
    nodes_.clear();
}

}  // namespace mivo::ui
