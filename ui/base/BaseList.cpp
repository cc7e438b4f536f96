/*
 * Ties the rows of a list to a bound field in both directions: a click writes the row's value to
 * the field, and refreshFromCursor() makes the row with the field's value current. Both take the
 * value stored under Qt::UserRole in the first column, or that column's text where none is stored,
 * and have to keep to the same rule.
 */
#include "ui/base/BaseList.h"

#include "ui/base/ChangedReally.h"

namespace mivo::ui {

BaseList::BaseList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant v = item->data(0, Qt::UserRole);
        writeBoundValue(db::fromVariant(v.isValid() ? v : QVariant(item->text(0))));
        markChangedReally(this);
        emit userChanged();
    });
}

void BaseList::setColumns(const QStringList& headers) {
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
}

void BaseList::addRow(const QStringList& cells, const QVariant& value) {
    auto* item = new QTreeWidgetItem(this, cells);
    if (value.isValid())
        item->setData(0, Qt::UserRole, value);
}

bool BaseList::moveCurrent(int delta) {
    // Without a current row this is -1, and a delta of 1 would then give the valid target 0; hence
    // the separate check of from.
    const int from = indexOfTopLevelItem(currentItem());
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= topLevelItemCount())
        return false;
    QTreeWidgetItem* item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    // Taking the item out moves the current row elsewhere, so it is set back.
    setCurrentItem(item);
    markChangedReally(this);
    emit userChanged();
    return true;
}

void BaseList::refreshFromCursor() {
    if (!isBound())
        return;
    const db::Value v = boundValue();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        const QVariant d = item->data(0, Qt::UserRole);
        if (db::fromVariant(d.isValid() ? d : QVariant(item->text(0))) == v) {
            setCurrentItem(item);
            return;
        }
    }
    // No row matches the field, so none may stay current.
    setCurrentItem(nullptr);
}

}  // namespace mivo::ui
