#pragma once

#include "articles/bom/Baumwerte.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

namespace mivo::articles::bom {

// The tree page's nodes as a Qt item model: a node's position is its index in the rebuild's
// list; each node stands under the node it names as parent.
class BaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kIdRolle = Qt::UserRole + 1;      // the line id
    static constexpr int kFrachtRolle = Qt::UserRole + 2;  // "X" / "O"
    static constexpr int kPositionRolle = Qt::UserRole + 3;
    static constexpr int kBildRolle = Qt::UserRole + 4;    // the picture number of a "PA"/"BS" cell, 0 none

    using QAbstractItemModel::QAbstractItemModel;

    // Every node removed; with new headers the columns are built anew.
    void setzen(BaumAufbau aufbau, const QStringList& koepfe, std::vector<bool> rechts = {});
    void leeren();
    const BaumAufbau& aufbau() const { return aufbau_; }
    const QStringList& koepfe() const { return koepfe_; }
    int knotenAnzahl() const { return int(aufbau_.knoten.size()); }
    QModelIndex knotenIndex(int position, int spalte = 0) const;
    int position(const QModelIndex& index) const;  // -1 for none

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    BaumAufbau aufbau_;
    QStringList koepfe_;
    std::vector<bool> rechts_;  // per column: right-aligned
    std::vector<std::vector<int>> kinder_;  // per node its children's positions
    std::vector<int> oben_;                  // top-level positions
    std::vector<int> reihe_;                 // per node its row under its parent
};

// The cells of the tree: the state pictures in "PA" and "BS", the price drawn red where the
// node's purchase price is not the master price (errors passed over).
class BaumZeichner : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace mivo::articles::bom
