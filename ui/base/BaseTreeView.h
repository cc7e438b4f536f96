#pragma once

#include <QHash>
#include <QTreeWidget>

namespace mivo::ui {

// Tree list with columns; nodes are found by their key.
class BaseTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit BaseTreeView(QWidget* parent = nullptr);
    // Adds a node under the parent key ("" = top level). Null when the parent is unknown or
    // the key is taken.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QStringList& texts,
                             const QVariant& tag = {});
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }
    QString keyOf(const QTreeWidgetItem* item) const;
    void clearNodes();

private:
    QHash<QString, QTreeWidgetItem*> nodes_;
};

}  // namespace mivo::ui
