#pragma once

#include "ui/base/ColumnLayoutStore.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/ListTableModel.h"

#include <QSortFilterProxyModel>
#include <QTableView>
#include <memory>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

// Where a grid keeps its user's columns: the form, the type code and the user.
struct GridLayoutKey {
    db::Database* database = nullptr;  // null: nothing is kept
    QString form;
    int typeCode = 0;
    int userId = 0;
};

// Grid over a cursor. Its columns (order, width, visibility) are kept per user, form, grid
// and type code while `lSortable` is set; the header's context menu opens the column chooser.
// The current grid row is the cursor's current row.
class BaseGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(bool lSortable MEMBER lSortable)
    Q_PROPERTY(bool lsortbytyp MEMBER lsortbytyp)
    Q_PROPERTY(bool lUserWidth READ lUserWidth)
public:
    // Read-only only when created so (by default: when the global lreadonly is set).
    explicit BaseGrid(QWidget* parent = nullptr);
    BaseGrid(QWidget* parent, bool lreadonly);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    ~BaseGrid() override;

    // Record source: the cursor's rows with the given columns (default: every field by name).
    // Restores the user's columns (rebuilt()).
    void setRecordSource(db::DataSession& session, const QString& alias, std::vector<GridColumn> columns = {});
    // Record source: a paging list, read-only, fetched as the grid scrolls; header clicks sort
    // on the server. The current grid row is the list's current row. Restores the user's columns.
    void setListSource(std::unique_ptr<db::ListCursor> list, std::vector<GridColumn> columns = {});
    // Without a key, a grid on a StandardForm uses the form's name and type code and the
    // logged-in user.
    void setLayoutKey(const GridLayoutKey& key) { layoutKey_ = key; }
    CursorTableModel* cursorModel() const { return model_.get(); }
    ListTableModel* listModel() const { return listModel_.get(); }
    QSortFilterProxyModel* proxy() const { return proxy_.get(); }

    bool lSortable = true;
    // The user's columns are kept per type code; off, one layout serves every type.
    bool lsortbytyp = true;
    bool lUserWidth() const { return userWidth_; }
    int nActiveColumn() const;  // logical column of the current cell, -1 when none

    // Restores the stored columns and links header moves and resizes to the store.
    void rebuilt();
    // Fits the columns to their contents and keeps the widths.
    void AutoFit();
    // Header captions with underscores shown as blanks.
    void Beautify();
    // The list now shows another type: the columns are kept under the previous type and the
    // user's columns of the new one are restored (with lsortbytyp; without it, the layout is
    // shared and stays).
    void switchTypeCode(int typeCode);
    // Keeps the current columns (also done on moves, resizes and when the grid is hidden).
    void saveColumns();
    // Shows the cursor's rows again and puts the grid on its current row.
    void refresh();
    // The cursor's current row becomes the grid's.
    void syncToCursor();

    std::vector<ColumnLayout> currentLayout() const;
    // Opens the column chooser (header right-click).
    void chooseColumns();

signals:
    void rowChanged(int cursorRow);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void applyLayout(const std::vector<ColumnLayout>& layout);
    void setSource(QAbstractItemModel* model, std::unique_ptr<QSortFilterProxyModel> proxy);
    const std::vector<GridColumn>* gridColumns() const;  // null without a source
    void scheduleSave();
    int storedTypeCode() const { return lsortbytyp ? layoutKey_.typeCode : 0; }

    std::unique_ptr<CursorTableModel> model_;
    std::unique_ptr<ListTableModel> listModel_;
    std::unique_ptr<QSortFilterProxyModel> proxy_;
    GridLayoutKey layoutKey_;
    bool readOnly_ = false;
    bool userWidth_ = false;
    bool restoring_ = false;
    bool dirty_ = false;
};

// The navigator's list grid keeps its columns per user (and per type) only under the setting
// glNewSortMainView; its detail grid never does.
void setNavigatorGridSort(BaseGrid& grid, bool glNewSortMainView, bool detailGrid);

}  // namespace mivo::ui
