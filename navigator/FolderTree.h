#pragma once

#include "navigator/services/NodeSelection.h"
#include "navigator/services/TreeBuild.h"

#include <QTreeWidget>
#include <functional>

namespace mivo::navigator {

// One folder tree of the navigator (one per group in the main window, one in the picker):
// the nodes of a build with their tags, the folder marks (bold, excluded in red, in marking
// order), the press state of the last mouse press, F2 renaming and drops of list rows.
// Expand and collapse are stored only after a build is complete.
class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kTagRole = Qt::UserRole;
    static constexpr int kKeyRole = Qt::UserRole + 1;

    FolderTree(int pickerType, QWidget* parent = nullptr);

    // Replaces the nodes; selects the build's selected node without a click.
    void setBuild(const TreeBuild& build);
    QTreeWidgetItem* itemByKey(const QString& key) const;
    static QString keyOf(const QTreeWidgetItem* item);
    static QString tagOf(const QTreeWidgetItem* item);
    static TreeNodeRef refOf(const QTreeWidgetItem* item);
    QString parentKeyOf(const QTreeWidgetItem* item) const;
    // Keys below the item, depth first.
    QStringList descendantKeys(const QTreeWidgetItem* item) const;

    // Marks (Part of the click): plain click leaves exactly the clicked node marked.
    void markOnly(QTreeWidgetItem* item);
    void toggleMark(QTreeWidgetItem* item);
    void setExcluded(QTreeWidgetItem* item, bool excluded);
    bool isMarked(const QTreeWidgetItem* item) const;
    bool isExcluded(const QTreeWidgetItem* item) const;
    // checkall: the node's mark and exclusion for every descendant.
    void markDescendants(QTreeWidgetItem* item);
    std::vector<TreeNodeRef> marked() const;  // in marking order
    std::vector<QString> excludedKeys() const;
    int markCount() const { return int(marks_.size()); }
    int undoder = 0;

    // The press state of the last mouse press: "", "rightclick", "shift" or "ctrl".
    const QString& pressState() const { return pressState_; }
    void clearPressState() { pressState_.clear(); }

    // F2 renames for administrators only.
    bool mayRename = false;
    // Starts editing the item's caption; finished edits arrive as labelEdited.
    void startRename(QTreeWidgetItem* item);

    // Accepts drops from this widget only (the list grid).
    QWidget* dropSource = nullptr;

signals:
    // A press on a node (mouse) or a change of the current node (keyboard).
    void nodeClicked(QTreeWidgetItem* item);
    void contextRequested(QTreeWidgetItem* item, const QPoint& globalPos);
    void labelEdited(QTreeWidgetItem* item, const QString& oldText, const QString& newText);
    void rowsDropped(QTreeWidgetItem* item);  // null: dropped on empty space
    void foreignDropped();                    // data from outside the list

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paintMark(QTreeWidgetItem* item);

    int pickerType_ = 0;
    bool building_ = false;
    bool pressing_ = false;
    QString pressState_;
    std::vector<QTreeWidgetItem*> marks_;
    QSet<QTreeWidgetItem*> excluded_;
    QHash<QString, QTreeWidgetItem*> byKey_;
    QTreeWidgetItem* editing_ = nullptr;
    QString editingText_;
};

}  // namespace mivo::navigator
