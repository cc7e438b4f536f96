#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class QTableView;
class QWidget;

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::time::forms {

// The carry-over rows of a form's cursor as a table: the record's fields editable, the name
// columns read from the row's person.
class UebertragTabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Spalte {
        QString caption;
        QString field;          // a field of the record, or per_cnachname / per_cvorname
        bool person = false;    // read-only, from the row's person
    };
    UebertragTabelle(db::DataSession& session, QString alias, std::vector<Spalte> spalten, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the shown rows (the cursor's rows not deleted) and the person names.
    void neuLaden();
    int cursorZeile(int row) const;
    int zeileDerCursorZeile(int cursorRow) const;

private:
    db::DataSession& session_;
    QString alias_;
    std::vector<Spalte> spalten_;
    std::vector<int> zeilen_;
    QHash<qint64, std::pair<QString, QString>> namen_;
};

// The grid such a table stands in: whole rows, one at a time, the last column stretched.
QTableView* uebertragRaster(QWidget* parent);

// The name of the person a person's list belongs to; empty when there is no such person.
std::optional<QString> personenName(db::Database& db, qint64 person);


}  // namespace mivo::time::forms
