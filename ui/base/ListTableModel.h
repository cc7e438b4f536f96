#pragma once

#include "frame/data/SaveRoutine.h"
#include "platform/db/ListCursor.h"
#include "ui/base/CursorTableModel.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
struct CommitResult;
}  // namespace mivo::db

namespace mivo::ui {

// A paging list as a table. Rows arrive page by page as the view scrolls (canFetchMore /
// fetchMore); a header click sorts on the server by the clicked column, then by the column
// sorted before it. A column with `tick` and no field shows and sets the row's tick (also
// TickRole on any column); logical fields show as check boxes. The list itself is read-only:
// a row is edited in a buffered cursor (list().openRow()) and saved through saveRow().
class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, TickRole };

    // Columns default to every column of the list, captioned by field name.
    explicit ListTableModel(std::unique_ptr<db::ListCursor> list, std::vector<GridColumn> columns = {},
                            QObject* parent = nullptr);
    ~ListTableModel() override;

    db::ListCursor& list() const { return *list_; }
    const std::vector<GridColumn>& columns() const { return columns_; }

    // The list read again (rows changed elsewhere show as they are now; current row and ticks stay).
    void refresh();
    void setOrder(std::vector<db::ListSortKey> order);
    // Saves the alias's current row through the normal save and shows it again in the list
    // (or takes it out when it no longer belongs there). False when the save failed.
    bool saveRow(db::DataSession& session, const QString& alias, const frame::SaveContext& context = {},
                 db::CommitResult* result = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order) override;

private:
    bool isTickColumn(int column) const { return listColumns_[std::size_t(column)] < 0; }
    // Resets the model around a change of the whole list; a failure is shown, not thrown.
    template <class Change>
    void reset(Change change);

    std::unique_ptr<db::ListCursor> list_;
    std::vector<GridColumn> columns_;
    std::vector<int> listColumns_;  // per model column: the list's column, -1 for the tick column
    int shown_ = 0;                 // rows the views know of
};

// The proxy of a grid over a ListTableModel: sorting goes to the list (the server) instead of
// reordering the fetched rows.
class ListSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void sort(int column, Qt::SortOrder order) override;
};

}  // namespace mivo::ui
