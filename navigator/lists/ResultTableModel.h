#pragma once

#include "navigator/lists/GridSetup.h"
#include "navigator/lists/Markers.h"
#include "navigator/lists/ResultSet.h"
#include "navigator/lists/RowColours.h"

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace mivo::navigator::lists {

// A list's rows as a table for the list grid: one column per result column, captions by the
// grid set-up rules, logicals as check boxes, the tick column set by the user. Read-only.
class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };
    ResultTableModel(const ResultSet& rows, std::vector<ColumnSetup> columns, QObject* parent = nullptr);

    const std::vector<ColumnSetup>& columns() const { return columns_; }
    const ResultSet& rows() const { return rows_; }
    // A row's tick: its entry id and, in a list that shows an entry in several rows (the stock
    // list: an article once per place and parcel), the parcel the row stands for, so that a
    // row is ticked alone. Lists without such a column tick by the id.
    using TickKey = std::pair<qint64, qint64>;
    // Every row of these entries.
    void setTicked(const std::vector<qint64>& ids);
    // The ticks remembered over a rebuild: the rows of `ids`; of an entry some of whose rows
    // were ticked singly (`keys`), only those rows.
    void setTicked(const std::vector<qint64>& ids, const std::vector<TickKey>& keys);
    // The ticked entries, each once, by id.
    std::vector<qint64> ticked() const;
    std::vector<TickKey> tickedKeys() const { return {ticked_.begin(), ticked_.end()}; }
    // The ticked rows in list order; setting them ticks exactly those rows.
    std::vector<int> tickedRows() const;
    void setTickedRows(const std::vector<int>& rows);
    bool isTicked(int row) const { return ticked_.count(keyOf(row)) > 0; }
    // The marker columns' pictures and headers and the row colours of the list.
    void setDecoration(MarkerContext markers, std::shared_ptr<const RowColours> colours);
    // The marker header of a column (width, resizable), none for other columns.
    const MarkerHeader* markerHeader(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant markerData(int row, int column, int role) const;
    QVariant styleData(int row, int column, int role) const;
    TickKey keyOf(int row) const;
    void ticksChanged();

    const ResultSet& rows_;
    std::optional<MarkerContext> markers_;
    std::vector<std::optional<MarkerHeader>> markerHeaders_;
    std::shared_ptr<const RowColours> colours_;
    std::vector<ColumnSetup> columns_;
    std::set<TickKey> ticked_;
    int partColumn_ = -1;  // intern_alaid: the parcel of a stock row
};

}  // namespace mivo::navigator::lists
