#pragma once

#include "ui/main/lists/GridSetup.h"
#include "ui/main/lists/ResultSet.h"

#include <QAbstractTableModel>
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ResultSet& rows_;
    std::vector<ColumnSetup> columns_;
    std::set<qint64> ticked_;
};

}  // namespace mivo::lists
