/*
 * Shows a prepared node list as a tree and turns clicks, keys, renames and drops into signals.
 * Marks and exclusions are kept as item pointers beside Qt's own selection, and setBuild() empties
 * them whenever it replaces the items. Two flags keep the signals apart: building_ silences the
 * handlers during a rebuild, and pressing_ leaves the report of a mouse click to
 * mousePressEvent().
 */
#include "navigator/FolderTree.h"

#include "navigator/services/TreeState.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace mivo::navigator {

namespace {
QIcon iconFor(const QString& name, QStyle* style) {
    // The picture names of the tree; the shipped image list maps them, a missing one falls
    // back to the style's folder pictures.
    if (name == QLatin1String("folderopen"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (name == QLatin1String("kugel1") || name == QLatin1String("kugel2") || name == QLatin1String("helm"))
        return style->standardIcon(QStyle::SP_DirLinkIcon);
    if (name == QLatin1String("folderdoc"))
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (name == QLatin1String("data1") || name == QLatin1String("data2"))
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    return style->standardIcon(QStyle::SP_DirIcon);
}
}  // namespace

FolderTree::FolderTree(int pickerType, QWidget* parent) : QTreeWidget(parent), pickerType_(pickerType) {
    setHeaderHidden(true);
    setMinimumWidth(200);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setBuild() expands items too; without the check on building_ a rebuild would write its own
    // state back as if the user had opened the nodes.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!building_)
            saveExpanded(pickerType_, keyOf(item), true);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!building_)
            saveExpanded(pickerType_, keyOf(item), false);
    });
    // Reports a change of the current node by keyboard or by code. A mouse press is left out here
    // because mousePressEvent() reports it, otherwise one click would be signalled twice.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!building_ && !pressing_ && item)
            emit nodeClicked(item);
    });
    // Qt sends itemChanged for fonts, colours and flags as well, so only the item that
    // startRename() put in editing_ is taken as a rename.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (building_ || item != editing_)
            return;
        // Cleared before the signal, so that a slot setting the text again does not count as
        // another rename.
        editing_ = nullptr;
        const QString old = editingText_;
        if (item->text(0) != old)
            emit labelEdited(item, old, item->text(0));
    });
}

// clear() deletes the items, so everything that holds pointers to them is emptied along with it.
// Item pointers kept by callers from an earlier build are invalid after this call; keys can be
// looked up again with itemByKey().
void FolderTree::setBuild(const TreeBuild& build) {
    building_ = true;
    setUpdatesEnabled(false);
    clear();
    marks_.clear();
    excluded_.clear();
    byKey_.clear();
    editing_ = nullptr;
    std::vector<QTreeWidgetItem*> items;
    items.reserve(build.nodes.size());
    for (const TreeNode& n : build.nodes) {
        // The parent is an index into the same list and has to stand before its children. With
        // parents -1, 0, 0, 1 the first node is top level, the next two are its children and the
        // fourth hangs under the second.
        QTreeWidgetItem* parent = n.parent >= 0 ? items[std::size_t(n.parent)] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent, {n.text}) : new QTreeWidgetItem(this, {n.text});
        item->setData(0, kTagRole, n.tag);
        item->setData(0, kKeyRole, n.key);
        item->setIcon(0, iconFor(n.icon, style()));
        item->setToolTip(0, n.statusText);
        if (n.kind == NodeKind::Folder)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.push_back(item);
        // If a key occurs twice, the later item is the one found by it.
        byKey_.insert(n.key, item);
    }
    // Runs as a second pass, when the children are in place; items and build.nodes share their
    // indexes.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setExpanded(build.nodes[i].expanded);
    if (build.selected >= 0 && std::size_t(build.selected) < items.size()) {
        // building_ is still set, so this selection emits no nodeClicked.
        setCurrentItem(items[std::size_t(build.selected)]);
        scrollToItem(items[std::size_t(build.selected)]);
    }
    setUpdatesEnabled(true);
    building_ = false;
}

// An unknown key gives null.
QTreeWidgetItem* FolderTree::itemByKey(const QString& key) const { return byKey_.value(key); }
QString FolderTree::keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }
QString FolderTree::tagOf(const QTreeWidgetItem* item) { return item ? item->data(0, kTagRole).toString() : QString(); }
TreeNodeRef FolderTree::refOf(const QTreeWidgetItem* item) { return {keyOf(item), item ? item->text(0) : QString(), tagOf(item)}; }
QString FolderTree::parentKeyOf(const QTreeWidgetItem* item) const { return item && item->parent() ? keyOf(item->parent()) : QString(); }

// Collects depth first, without the item itself: for A with children B and D, and C under B, the
// result is B, C, D. Null gives an empty list.
QStringList FolderTree::descendantKeys(const QTreeWidgetItem* item) const {
    QStringList out;
    std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* i) {
        for (int c = 0; c < i->childCount(); ++c) {
            out << keyOf(i->child(c));
            walk(i->child(c));
        }
    };
    if (item)
        walk(item);
    return out;
}

// Bold stands for marked and red for excluded, and a node can be both. The look is read from
// marks_ and excluded_, so call this after changing them.
void FolderTree::paintMark(QTreeWidgetItem* item) {
    QFont f = item->font(0);
    f.setBold(isMarked(item));
    item->setFont(0, f);
    item->setForeground(0, isExcluded(item) ? QBrush(QColor(255, 0, 0)) : QBrush());
}

void FolderTree::markOnly(QTreeWidgetItem* item) {
    // The copies are needed because paintMark() reads the live members: these are emptied first,
    // then the former items are repainted as plain. A null item just clears everything.
    const std::vector<QTreeWidgetItem*> old = marks_;
    const QSet<QTreeWidgetItem*> oldExcluded = excluded_;
    marks_.clear();
    excluded_.clear();
    for (QTreeWidgetItem* i : old)
        paintMark(i);
    for (QTreeWidgetItem* i : oldExcluded)
        paintMark(i);
    if (item) {
        marks_.push_back(item);
        paintMark(item);
    }
}

void FolderTree::toggleMark(QTreeWidgetItem* item) {
    const auto it = std::find(marks_.begin(), marks_.end(), item);
    if (it == marks_.end())
        marks_.push_back(item);
    else
        marks_.erase(it);
    paintMark(item);
}

void FolderTree::setExcluded(QTreeWidgetItem* item, bool excluded) {
    if (excluded)
        excluded_.insert(item);
    else
        excluded_.remove(item);
    paintMark(item);
}

bool FolderTree::isMarked(const QTreeWidgetItem* item) const {
    return std::find(marks_.begin(), marks_.end(), item) != marks_.end();
}
// The cast only serves the lookup, as the set holds non-const pointers; the item is not changed.
bool FolderTree::isExcluded(const QTreeWidgetItem* item) const { return excluded_.contains(const_cast<QTreeWidgetItem*>(item)); }

// Gives the whole subtree the state of the item, whose own state stays. Exclusion is copied along
// with the mark.
void FolderTree::markDescendants(QTreeWidgetItem* item) {
    const bool mark = isMarked(item), exclude = isExcluded(item);
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* i) {
        for (int c = 0; c < i->childCount(); ++c) {
            QTreeWidgetItem* child = i->child(c);
            // toggleMark() flips, so a child that already agrees must be skipped or it would end
            // up opposite.
            if (mark != isMarked(child))
                toggleMark(child);
            setExcluded(child, exclude);
            walk(child);
        }
    };
    walk(item);
}

// Marked nodes come first in the order they were marked, then those that are only excluded, so no
// node appears twice. With A and B marked and B and C excluded the result is A, B, C;
// excludedKeys() gives the keys of B and C.
std::vector<TreeNodeRef> FolderTree::marked() const {
    std::vector<TreeNodeRef> out;
    for (const QTreeWidgetItem* i : marks_)
        out.push_back(refOf(i));
    for (const QTreeWidgetItem* i : excluded_)
        if (!isMarked(i))
            out.push_back(refOf(i));
    return out;
}

std::vector<QString> FolderTree::excludedKeys() const {
    std::vector<QString> out;
    for (const QTreeWidgetItem* i : marks_)
        if (isExcluded(i))
            out.push_back(keyOf(i));
    for (const QTreeWidgetItem* i : excluded_)
        if (!isMarked(i))
            out.push_back(keyOf(i));
    return out;
}

void FolderTree::startRename(QTreeWidgetItem* item) {
    if (!item)
        return;
    setFocus();
    // Setting the flags reports a change of the item; the edit starts after it.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editing_ = item;
    // By the time itemChanged arrives the item carries the new text, so the old one is kept here
    // for the comparison and the signal.
    editingText_ = item->text(0);
    editItem(item, 0);
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
    // Later checks overwrite earlier ones: a right click with Shift gives "shift", and Ctrl wins
    // over both.
    pressState_.clear();
    if (event->button() == Qt::RightButton)
        pressState_ = QStringLiteral("rightclick");
    if (event->modifiers() & Qt::ShiftModifier)
        pressState_ = QStringLiteral("shift");
    if (event->modifiers() & Qt::ControlModifier)
        pressState_ = QStringLiteral("ctrl");
    pressing_ = true;
    // Ctrl and Shift make the node current without Qt's own multi-selection; the marks are ours.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && event->button() == Qt::LeftButton && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        QTreeWidget::mousePressEvent(event);
    else if (item)
        setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    else
        QTreeWidget::mousePressEvent(event);
    pressing_ = false;
    if (!item)
        return;
    // nodeClicked also comes when the pressed node was already current, which currentItemChanged
    // would not report. The middle button makes a node current without any signal.
    if (event->button() == Qt::RightButton)
        emit contextRequested(item, event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        emit nodeClicked(item);
}

void FolderTree::keyReleaseEvent(QKeyEvent* event) {
    // F2 is consumed here even if no rename starts, so the base class does not see its release.
    if (event->key() == Qt::Key_F2) {
        if (mayRename && currentItem())
            startRename(currentItem());
        return;
    }
    QTreeWidget::keyReleaseEvent(event);
}

// Every drag is let in, whatever its source; dropEvent() decides which drops count.
void FolderTree::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void FolderTree::dragMoveEvent(QDragMoveEvent* event) {
    // The node under the pointer is highlighted while dragging.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        selectionModel()->select(indexFromItem(item), QItemSelectionModel::ClearAndSelect);
    event->acceptProposedAction();
}

void FolderTree::dropEvent(QDropEvent* event) {
    // While dropSource is not set, every drop counts as foreign.
    if (!dropSource || event->source() != dropSource) {
        event->ignore();
        emit foreignDropped();
        return;
    }
    event->acceptProposedAction();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The highlight goes; the current node stays what the list shows.
    if (currentItem())
        selectionModel()->select(indexFromItem(currentItem()), QItemSelectionModel::ClearAndSelect);
    // The target is null when the drop lands on the empty area, so receivers have to check it.
    emit rowsDropped(target);
}

}  // namespace mivo::navigator
