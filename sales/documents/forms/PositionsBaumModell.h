#pragma once

#include "sales/documents/editor/Positionsbaum.h"

#include <QAbstractItemModel>

#include <vector>

namespace mivo::sales::forms {

// The position tree's rows as a Qt model: one text per column, the colours and fonts of each
// row, the node number in Qt::UserRole. Rows nest by their levels.
class PositionsBaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PositionsBaumModell(QObject* parent = nullptr);

    void setzen(Positionsbaum baum);
    const Positionsbaum& baum() const { return baum_; }

    // Row of the node list (display order) behind an index, -1 for the root; and back.
    int knotenIndex(const QModelIndex& index) const;
    QModelIndex indexVon(int knoten, int spalte = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Positionsbaum baum_;
    std::vector<int> eltern_;               // per node: parent node, -1 at the top
    std::vector<int> zeile_;                // per node: row within its parent
    std::vector<std::vector<int>> kinder_;  // per node, and the top rows last
};

}  // namespace mivo::sales::forms
