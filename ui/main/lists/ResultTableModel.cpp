#include "ui/main/lists/ResultTableModel.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace mivo::lists {

ResultTableModel::ResultTableModel(const ResultSet& rows, std::vector<ColumnSetup> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)) {}

void ResultTableModel::setTicked(const std::vector<qint64>& ids) {
    beginResetModel();
    ticked_ = {ids.begin(), ids.end()};
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rowCount(); }
int ResultTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int c = index.column();
    const ColumnSetup& s = columns_[std::size_t(c)];
    if (role == IdRole)
        return rows_.id(index.row());
    if (s.tick)
        return role == Qt::CheckStateRole ? QVariant(ticked_.count(rows_.id(index.row())) ? Qt::Checked : Qt::Unchecked) : QVariant();
    const QVariant& v = rows_.value(index.row(), c);
    if (s.checkBox)
        return role == Qt::CheckStateRole ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (s.marker)
            return QVariant(Qt::AlignCenter);
        const ColumnKind k = rows_.kinds()[std::size_t(c)];
        return (k == ColumnKind::Number || k == ColumnKind::Integer) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    static const QLocale german(QLocale::German, QLocale::Germany);
    switch (rows_.kinds()[std::size_t(c)]) {
    case ColumnKind::Date:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case ColumnKind::DateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    case ColumnKind::Number:
        return german.toString(v.toDouble(), 'f', 2);
    case ColumnKind::Logical:
        return v.toBool() ? QStringLiteral("\u25CF") : QString();
    default:
        return v;
    }
}

bool ResultTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !columns_[std::size_t(index.column())].tick)
        return false;
    const qint64 id = rows_.id(index.row());
    if (value.toInt() == Qt::Checked)
        ticked_.insert(id);
    else
        ticked_.erase(id);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && columns_[std::size_t(index.column())].tick)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnSetup& s = columns_[std::size_t(section)];
    if (role == Qt::DisplayRole) {
        if (s.tick)
            return QString(QChar(0x2714));
        if (s.sortArrow != 0)
            return s.caption + u' ' + QChar(s.sortArrow > 0 ? 0x25B2 : 0x25BC);  // the sort arrow
        return s.caption;
    }
    if (role == Qt::ToolTipRole)
        return s.caption;
    return {};
}

}  // namespace mivo::lists
