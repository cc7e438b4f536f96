#pragma once

#include "ui/main/lists/GridSetup.h"
#include "ui/main/lists/Markers.h"
#include "ui/main/lists/ResultSet.h"
#include "ui/main/lists/RowColours.h"

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <set>

namespace mivo::lists {

// A list's rows as a table for the list grid: one column per result column, captions by the
// grid set-up rules, logicals as check boxes, the tick column set by the user. Read-only.
class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };
    ResultTableModel(const ResultSet& rows, std::vector<ColumnSetup> columns, QObject* parent = nullptr);

    const std::vector<ColumnSetup>& columns() const { return columns_; }
    const ResultSet& rows() const { return rows_; }
    void setTicked(const std::vector<qint64>& ids);
    std::vector<qint64> ticked() const { return {ticked_.begin(), ticked_.end()}; }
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

    const ResultSet& rows_;
    std::optional<MarkerContext> markers_;
    std::vector<std::optional<MarkerHeader>> markerHeaders_;
    std::shared_ptr<const RowColours> colours_;
    std::vector<ColumnSetup> columns_;
    std::set<qint64> ticked_;
};

}  // namespace mivo::lists
