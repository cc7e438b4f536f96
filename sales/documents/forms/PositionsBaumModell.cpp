/*
 * Turns the flat, display-ordered node list into the parent and child structure Qt asks for.
 * setzen works out parent, row and children of each node once from the levels, and the other
 * methods only look them up. An index carries the node's position in the list as its internal id,
 * so indexes hold only until the next setzen.
 */
#include "sales/documents/forms/PositionsBaumModell.h"

#include <QColor>
#include <QFont>

namespace mivo::sales::forms {

PositionsBaumModell::PositionsBaumModell(QObject* parent) : QAbstractItemModel(parent) {}

// Levels 1, 2, 2, 1 give the parents -1, 0, 0, -1 and the rows 0, 0, 1, 1; kinder_[0] is {1, 2}
// and the top rows {0, 3} lie in kinder_[4].
void PositionsBaumModell::setzen(Positionsbaum baum) {
    beginResetModel();
    baum_ = std::move(baum);
    const int anzahl = int(baum_.knoten.size());
    eltern_.assign(std::size_t(anzahl), -1);
    zeile_.assign(std::size_t(anzahl), 0);
    // One slot more than there are nodes: the last holds the top rows, which have no parent node
    // to index by.
    kinder_.assign(std::size_t(anzahl) + 1, {});
    std::vector<int> pfad;  // open ancestors, lowest level first
    for (int k = 0; k < anzahl; ++k) {
        const int ebene = baum_.knoten[std::size_t(k)].ebene;
        // Drops the nodes that cannot be the parent, so the nearest earlier node with a lower
        // level remains. A jump from level 1 to 3 therefore still nests directly.
        while (!pfad.empty() && baum_.knoten[std::size_t(pfad.back())].ebene >= ebene)
            pfad.pop_back();
        const int e = pfad.empty() ? -1 : pfad.back();
        std::vector<int>& geschwister = kinder_[std::size_t(e < 0 ? anzahl : e)];
        eltern_[std::size_t(k)] = e;
        zeile_[std::size_t(k)] = int(geschwister.size());
        geschwister.push_back(k);
        pfad.push_back(k);
    }
    endResetModel();
}

int PositionsBaumModell::knotenIndex(const QModelIndex& index) const {
    return index.isValid() ? int(index.internalId()) : -1;
}

// A node out of range gives the invalid index, which Qt reads as the root; parent() relies on this
// for the -1 of top nodes.
QModelIndex PositionsBaumModell::indexVon(int knoten, int spalte) const {
    if (knoten < 0 || knoten >= int(baum_.knoten.size()))
        return {};
    return createIndex(zeile_[std::size_t(knoten)], spalte, quintptr(knoten));
}

QModelIndex PositionsBaumModell::index(int row, int column, const QModelIndex& parent) const {
    const int e = knotenIndex(parent);
    const std::vector<int>& k = kinder_[std::size_t(e < 0 ? int(baum_.knoten.size()) : e)];
    if (row < 0 || row >= int(k.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, quintptr(k[std::size_t(row)]));
}

QModelIndex PositionsBaumModell::parent(const QModelIndex& child) const {
    const int k = knotenIndex(child);
    return k < 0 ? QModelIndex() : indexVon(eltern_[std::size_t(k)]);
}

int PositionsBaumModell::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children; otherwise each cell of a row would repeat the
    // subtree.
    if (parent.column() > 0)
        return 0;
    const int e = knotenIndex(parent);
    // Before the first setzen there is not even the slot for the top rows, hence the check for
    // empty.
    return int(kinder_.empty() ? 0 : kinder_[std::size_t(e < 0 ? int(baum_.knoten.size()) : e)].size());
}

int PositionsBaumModell::columnCount(const QModelIndex&) const { return int(baum_.spalten.size()); }

QVariant PositionsBaumModell::data(const QModelIndex& index, int role) const {
    const int k = knotenIndex(index);
    if (k < 0)
        return {};
    const BaumKnoten& n = baum_.knoten[std::size_t(k)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return baumText(baum_, n, index.column());
    case Qt::UserRole:
        // The same number for each column of a row; the view uses it to find rows again after a
        // reset.
        return n.nummer;
    case Qt::TextAlignmentRole:
        return int((baum_.spalten[std::size_t(index.column())].rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        switch (n.hintergrund) {
        case BaumHintergrund::Weiss: return QColor(Qt::white);
        case BaumHintergrund::Hellgrau: return QColor(235, 235, 235);
        case BaumHintergrund::Hellblau: return QColor(220, 235, 250);
        }
        return {};
    case Qt::ForegroundRole:
        // The group colour goes before red, so a group marked rot is still dark blue.
        return QColor(n.gruppe ? Qt::darkBlue : n.rot ? Qt::red : Qt::black);
    case Qt::FontRole: {
        // Ordinary rows return nothing and keep the view's own font. As a result gross takes
        // effect only on groups and struck-out rows.
        if (!n.gruppe && !n.durchgestrichen)
            return {};
        QFont f;
        f.setBold(n.gruppe);
        if (n.gross)
            f.setPointSize(10);
        f.setStrikeOut(n.durchgestrichen);
        return f;
    }
    default:
        return {};
    }
}

QVariant PositionsBaumModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return baum_.spalten[std::size_t(section)].titel;
    if (role == Qt::TextAlignmentRole)
        return int((baum_.spalten[std::size_t(section)].rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

}  // namespace mivo::sales::forms
