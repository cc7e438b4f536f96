#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::ui {

// A grid column: a field of the cursor (or a tick box over a logical field) with its caption.
struct GridColumn {
    QString key;      // stable name (field name unless set)
    QString field;
    QString caption;  // header; default the field name
    bool tick = false;
    // A field of a related row instead of the cursor's own (a catalogue row the row refers to):
    // the related cursor's alias and its row for a row of the grid's cursor, -1 when none. Edits
    // go into the related cursor's buffer.
    QString relatedAlias;
    std::function<int(const db::Cursor& own, int row)> relatedRow;
};

// The rows of one cursor as a table. Deleted rows are left out unless the session shows them.
// Edits go to the cursor's buffer through the field's typed parsing; a refused entry keeps the
// old value and is reported through the message service.
class CursorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CursorTableModel(db::DataSession& session, const QString& alias, std::vector<GridColumn> columns = {},
                     QObject* parent = nullptr);

    db::Cursor* cursor() const;
    const std::vector<GridColumn>& columns() const { return columns_; }
    int cursorRow(int modelRow) const;  // -1 when out of range
    int modelRow(int cursorRow) const;  // -1 when not shown
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // Dynamic colours and bold per row (cursor row index).
    std::function<QColor(const db::Cursor&, int row)> dynamicBackColor;
    std::function<QColor(const db::Cursor&, int row)> dynamicForeColor;
    std::function<bool(const db::Cursor&, int row)> dynamicBold;
    // Reads the cursor's rows again (after requery, append, revert).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

signals:
    void userEdited(int cursorRow, const QString& field);

private:
    void buildRows();
    // The cursor, row and field a cell shows; a null cursor when it shows nothing.
    struct Cell {
        db::Cursor* cursor = nullptr;
        int row = -1;
        int field = -1;
    };
    Cell cell(const QModelIndex& index) const;

    db::DataSession* session_;
    QString alias_;
    std::vector<GridColumn> columns_;
    std::vector<int> rows_;  // model row -> cursor row
    bool readOnly_ = false;
};

}  // namespace mivo::ui
