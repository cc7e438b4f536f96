#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The discount limits of one article group as a table: the price group's name (read-only)
// and the limit in per cent, edited into the buffer of the session's cursor `rabattgrenze`.
class RabattgrenzenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    RabattgrenzenModell(db::DataSession& session, qint64 agrid, QObject* parent = nullptr);

    // Reads the price groups' names and the group's rows of the cursor again.
    void neuLaden();
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    db::DataSession& session_;
    qint64 agrid_;
    QHash<qint64, QString> namen_;  // price group -> its name
    std::vector<int> zeilen_;       // cursor rows shown
    bool readOnly_ = false;
};

}  // namespace mivo::articles
