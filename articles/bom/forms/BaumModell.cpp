/*
 * Turns a flat node list, in which a node names its parent by list position, into the row, column
 * and parent shape that Qt views ask for. setzen derives the child lists and rows once; index,
 * parent and rowCount only read them. A model index carries the node's list position as its
 * internal id, so going from index to node needs no search. The delegate gets its picture number
 * and price mark through the model's own roles, not from the nodes.
 */
#include "articles/bom/forms/BaumModell.h"

#include "articles/bom/forms/Zeilenformat.h"

#include <QColor>
#include <QFont>

namespace mivo::articles::bom {

void BaumModell::setzen(BaumAufbau aufbau, const QStringList& koepfe, std::vector<bool> rechts) {
    beginResetModel();
    aufbau_ = std::move(aufbau);
    koepfe_ = koepfe;
    rechts_ = std::move(rechts);
    const std::size_t n = aufbau_.knoten.size();
    kinder_.assign(n, {});
    oben_.clear();
    reihe_.assign(n, 0);
    // A node's row is the length of its parent's list just before it is appended, so siblings keep
    // list order. Parents -1, 0, 0 give the rows 0, 0, 1 and the children {1, 2} for node 0. A
    // parent may stand later in the list, as kinder_ already has an entry per node, but its
    // position must be below n.
    for (std::size_t i = 0; i < n; ++i) {
        const int e = aufbau_.knoten[i].eltern;
        std::vector<int>& liste = e < 0 ? oben_ : kinder_[std::size_t(e)];
        reihe_[i] = int(liste.size());
        liste.push_back(int(i));
    }
    endResetModel();
}

// Headers and alignments are passed back in, so an emptied tree keeps its columns.
void BaumModell::leeren() { setzen({}, koepfe_, rechts_); }

// A position out of range gives the invalid index, which Qt takes as the root. parent() relies on
// this when it passes on the negative parent of a top-level node.
QModelIndex BaumModell::knotenIndex(int position, int spalte) const {
    if (position < 0 || position >= knotenAnzahl())
        return {};
    return createIndex(reihe_[std::size_t(position)], spalte, quintptr(position));
}

int BaumModell::position(const QModelIndex& index) const { return index.isValid() ? int(index.internalId()) : -1; }

QModelIndex BaumModell::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<int>& liste = parent.isValid() ? kinder_[std::size_t(position(parent))] : oben_;
    if (row < 0 || row >= int(liste.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, quintptr(liste[std::size_t(row)]));
}

QModelIndex BaumModell::parent(const QModelIndex& child) const {
    const int p = position(child);
    if (p < 0)
        return {};
    return knotenIndex(aufbau_.knoten[std::size_t(p)].eltern);
}

int BaumModell::rowCount(const QModelIndex& parent) const {
    // By Qt's convention children hang under column 0 only; without this test the other cells of a
    // row would report the same children again.
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? kinder_[std::size_t(position(parent))].size() : oben_.size());
}

int BaumModell::columnCount(const QModelIndex&) const { return int(koepfe_.size()); }

QVariant BaumModell::data(const QModelIndex& index, int role) const {
    const int p = position(index);
    if (p < 0)
        return {};
    const Baumknoten& k = aufbau_.knoten[std::size_t(p)];
    const int s = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return k.zellen.value(s);
    case Qt::TextAlignmentRole:
        // rechts_ may be shorter than the column list, or empty; columns beyond its end are
        // left-aligned.
        return QVariant::fromValue(Qt::Alignment((std::size_t(s) < rechts_.size() && rechts_[std::size_t(s)] ? Qt::AlignRight : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    case Qt::FontRole: {
        QFont f;
        f.setPointSize(8);
        f.setBold(k.fett);
        f.setStrikeOut(k.durchgestrichen);
        f.setUnderline(k.unterstrichen);
        return f;
    }
    case Qt::BackgroundRole:
        // The column is not asked, so the red background covers the node's whole row.
        return k.rot ? QVariant(QColor(255, 0, 0)) : QVariant();
    case kIdRolle:
        return k.id;
    case kFrachtRolle:
        return k.fracht;
    case kPositionRolle:
        return p;
    case kBildRolle:
        // Only the two picture columns report a number; 0 elsewhere tells the delegate to draw
        // none.
        return s == aufbau_.paSpalte ? k.pa : s == aufbau_.bsSpalte ? k.bs : 0;
    default:
        return {};
    }
}

QVariant BaumModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= koepfe_.size())
        return {};
    if (role == Qt::DisplayRole)
        return koepfe_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

void BaumZeichner::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base class fills the option from the model first; done later, it would overwrite the
    // icon and colour set below.
    QStyledItemDelegate::initStyleOption(option, index);
    const int bild = index.data(BaumModell::kBildRolle).toInt();
    if (bild > 0) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon(Zeilenformat::bild(QStringLiteral("image%1").arg(bild)));
        option->decorationSize = QSize(12, 12);
    }
    // The price column is recognised by its heading, in upper or lower case, so it may stand at
    // any position, but renaming the heading ends the red marking.
    const QString kopf = index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    if (kopf.compare(QStringLiteral("Preis"), Qt::CaseInsensitive) == 0 && index.data(BaumModell::kFrachtRolle).toString() == u"X")
        option->palette.setColor(QPalette::Text, QColor(255, 0, 0));
}

}  // namespace mivo::articles::bom
