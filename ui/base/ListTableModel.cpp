/*
 * Presents a paging server list to Qt's views. The constructor maps each model column to a list
 * column, and data() reads through that map. shown_ is the row count the views have been told; the
 * list may already hold more, so it changes only between the begin and end calls of a reset,
 * insert or removal. Sorting and refreshing change the whole list and go through reset(), while
 * saveRow() touches one row and keeps the rest in place.
 */
#include "ui/base/ListTableModel.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/FieldText.h"

namespace mivo::ui {

namespace {
bool isNumber(db::FieldType t) {
    return t == db::FieldType::Numeric || t == db::FieldType::Integer || t == db::FieldType::Currency ||
           t == db::FieldType::Double;
}
}  // namespace

// The list must not be null. An unknown field name throws DbError here, so data() can later use
// the mapped column without asking again whether it exists.
ListTableModel::ListTableModel(std::unique_ptr<db::ListCursor> list, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(std::move(list)), columns_(std::move(columns)) {
    if (columns_.empty())
        for (int c = 0; c < list_->columnCount(); ++c)
            columns_.push_back({list_->column(c).name, list_->column(c).name, list_->column(c).name, false});
    for (GridColumn& col : columns_) {
        if (col.key.isEmpty())
            col.key = col.field.isEmpty() ? QStringLiteral("tick") : col.field;
        // The -1 keeps listColumns_ as long as columns_, so one index serves both; isTickColumn()
        // tests for it.
        if (col.tick && col.field.isEmpty()) {
            listColumns_.push_back(-1);
            continue;
        }
        const int c = list_->columnIndex(col.field);
        if (c < 0)
            throw db::DbError(db::DbErrorKind::Other,
                              QStringLiteral("Das Feld %1 ist in der Liste nicht enthalten.").arg(col.field));
        if (col.caption.isEmpty())
            col.caption = col.field;
        listColumns_.push_back(c);
    }
    shown_ = list_->rowCount();
}

ListTableModel::~ListTableModel() = default;

// Database errors are caught between begin and end, so endResetModel() runs after a failed change
// too. The message waits until the reset is closed; otherwise the views could be asked to paint
// from a model in mid-reset while the box is open.
template <class Change>
void ListTableModel::reset(Change change) {
    beginResetModel();
    QString error;
    try {
        change();
    } catch (const db::DbError& e) {
        error = e.message();
    }
    shown_ = list_->rowCount();
    endResetModel();
    if (!error.isEmpty())
        frame::basemsgbox(error, frame::IconExclamation);
}

void ListTableModel::refresh() {
    reset([this] { list_->refresh(); });
}

void ListTableModel::setOrder(std::vector<db::ListSortKey> order) {
    reset([this, &order] { list_->setOrder(std::move(order)); });
}

// True means the row is saved, even if the list could not be brought up to date afterwards. A row
// whose page has not been fetched needs no repaint.
bool ListTableModel::saveRow(db::DataSession& session, const QString& alias, const frame::SaveContext& context,
                             db::CommitResult* result) {
    db::Cursor* c = session.cursor(alias);
    // The key is read before the save, so the list row is looked up by the key the cursor stood on
    // then.
    const qint64 key = c ? c->id() : 0;
    if (!frame::mivo_tblupdate(session, alias, false, false, context, result))
        return false;
    const int row = list_->rowOfKey(key);
    if (row < 0)
        return true;
    try {
        if (list_->rereadRow(key)) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            return true;
        }
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message(), frame::IconExclamation);  // saved; only the list is behind
        return true;
    }
    // rereadRow() returned false: the row no longer belongs to the list and leaves the views as
    // well.
    beginRemoveRows({}, row, row);
    list_->removeRow(row);
    shown_ = list_->rowCount();
    endRemoveRows();
    return true;
}

int ListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// KeyRole and TickRole are answered before the column is looked at, so they work on every column.
// The tick column must be handled before listColumns_ is used as an index, since its entry there
// is -1.
QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_)
        return {};
    const int row = index.row();
    if (role == KeyRole)
        return list_->key(row);
    if (role == TickRole)
        return list_->isTicked(row);
    if (isTickColumn(index.column())) {
        if (role == Qt::CheckStateRole)
            return list_->isTicked(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    const int c = listColumns_[std::size_t(index.column())];
    const db::FieldMeta& meta = list_->column(c);
    const bool check = meta.type == db::FieldType::Logical;
    switch (role) {
    case Qt::DisplayRole:
        // A logical field gives no text, or the view would draw a word beside the check box.
        return check ? QVariant() : QVariant(formatFieldValue(meta, list_->value(row, c)));
    case Qt::CheckStateRole:
        if (check)
            return list_->value(row, c).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (isNumber(meta.type))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= shown_)
        return false;
    bool on = false;
    if (role == TickRole)
        on = value.toBool();
    else if (role == Qt::CheckStateRole && isTickColumn(index.column()))
        on = value.toInt() == Qt::Checked;
    else
        return false;
    list_->setTicked(index.row(), on);
    // The whole row is reported, because TickRole can be read from any of its columns.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1),
                     {Qt::CheckStateRole, TickRole});
    return true;
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    if (index.isValid() && isTickColumn(index.column()))
        fl |= Qt::ItemIsUserCheckable;
    return fl;
}

bool ListTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= int(columns_.size()))
        return false;
    columns_[std::size_t(section)].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns_.size()))
        return columns_[std::size_t(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ListTableModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !list_->atEnd(); }

// The list grows first, then the new rows are announced. With 100 rows shown and 150 now in the
// list, rows 100 to 149 are inserted. After an error, only rows that did arrive are announced.
void ListTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    try {
        list_->fetchMore();
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message(), frame::IconExclamation);
    }
    const int now = list_->rowCount();
    if (now <= shown_)
        return;
    beginInsertRows({}, shown_, now - 1);
    shown_ = now;
    endInsertRows();
}

void ListTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= int(columns_.size()) || isTickColumn(column))
        return;
    const QString field = list_->column(listColumns_[std::size_t(column)]).name;
    const bool descending = order == Qt::DescendingOrder;
    const std::vector<db::ListSortKey>& before = list_->order();
    // The view may ask twice for the same sort: the second time is no new click.
    if (!before.empty() && before.front().field.compare(field, Qt::CaseInsensitive) == 0 &&
        before.front().descending == descending)
        return;
    // At most two keys are kept. Sorted by A, a click on B gives B, A; reversing B gives B
    // descending, A; a click on C then gives C, B descending, and A drops out. The keys are
    // copied, since `before` refers to the order that setOrder() replaces.
    std::vector<db::ListSortKey> keys{{field, descending}};
    for (const db::ListSortKey& k : before)
        if (keys.size() < 2 && k.field.compare(field, Qt::CaseInsensitive) != 0)
            keys.push_back(k);
    setOrder(std::move(keys));
}

// The column number is passed on unmapped, so the proxy must keep the source's column order.
void ListSortProxy::sort(int column, Qt::SortOrder order) {
    if (sourceModel())
        sourceModel()->sort(column, order);
}

}  // namespace mivo::ui
