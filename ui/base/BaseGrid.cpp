/*
 * Shows either a cursor or a paging list through a sort and filter proxy, and keeps the grid's
 * current row and the source's current row equal in both directions. Setting a source builds the
 * model, puts it behind a new proxy, restores the user's columns and then moves to the source's
 * row. Header moves and resizes mark the layout as dirty and are stored after a short delay, or at
 * once when the grid is hidden or destroyed. While code itself arranges columns, restoring_ keeps
 * those signals from counting as the user's work.
 */
#include "ui/base/BaseGrid.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/StandardForm.h"

#include <QHeaderView>
#include <QLoggingCategory>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcUiBase)

namespace mivo::ui {

// The global setting is read once, at creation; a later change of it does not reach this grid.
BaseGrid::BaseGrid(QWidget* parent) : BaseGrid(parent, frame::appContext().nav.lreadonly) {}

void BaseGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (model_)
        model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

BaseGrid::BaseGrid(QWidget* parent, bool lreadonly) : QTableView(parent), readOnly_(lreadonly) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per row: a long text ends in "…" instead of making its row taller.
    setWordWrap(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this] { chooseColumns(); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { scheduleSave(); });
    // Qt sends this for resizes made by code too; restoring_ tells them from the user's.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!restoring_)
            userWidth_ = true;
        scheduleSave();
    });
    if (readOnly_)
        setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The delayed save cannot fire once the grid is gone, so a pending layout is stored here. The
// database in the layout key must therefore outlive the grid.
BaseGrid::~BaseGrid() {
    if (dirty_)
        saveColumns();
}

void BaseGrid::setSource(QAbstractItemModel* model, std::unique_ptr<QSortFilterProxyModel> proxy) {
    proxy->setSourceModel(model);
    // Column -1 makes the filter search all columns.
    proxy->setFilterKeyColumn(-1);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The view gets a new selection model here, which is why both callers connect to
    // selectionModel() only afterwards.
    setModel(proxy.get());
    proxy_ = std::move(proxy);  // the old proxy goes after the view has let go of it
}

const std::vector<GridColumn>* BaseGrid::gridColumns() const {
    if (model_)
        return &model_->columns();
    return listModel_ ? &listModel_->columns() : nullptr;
}

void BaseGrid::setRecordSource(db::DataSession& session, const QString& alias, std::vector<GridColumn> columns) {
    auto model = std::make_unique<CursorTableModel>(session, alias, std::move(columns));
    model->setReadOnly(readOnly_);
    connect(model.get(), &CursorTableModel::userEdited, this, [this] { markChangedReally(this); });
    setSource(model.get(), std::make_unique<QSortFilterProxyModel>());
    // The former model is released only now, when neither view nor proxy uses it any more.
    model_ = std::move(model);
    listModel_.reset();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!model_)
            return;
        // A view row passes through two mappings, since sorting or filtering moves it in the proxy
        // and the model's rows need not equal cursor positions.
        const int row = model_->cursorRow(proxy_->mapToSource(current).row());
        // The comparison with the present position ends the circle with syncToCursor(): a move
        // that came from the cursor finds it already there and sends no rowChanged.
        if (db::Cursor* c = model_->cursor(); c && row >= 0 && c->position() != row) {
            c->go(row);
            emit rowChanged(row);
        }
    });
    rebuilt();
    syncToCursor();
}

void BaseGrid::setListSource(std::unique_ptr<db::ListCursor> list, std::vector<GridColumn> columns) {
    auto model = std::make_unique<ListTableModel>(std::move(list), std::move(columns));
    setSource(model.get(), std::make_unique<ListSortProxy>());
    listModel_ = std::move(model);
    model_.reset();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!listModel_)
            return;
        const int row = proxy_->mapToSource(current).row();
        if (db::ListCursor& l = listModel_->list(); row >= 0 && l.currentRow() != row) {
            l.setCurrentRow(row);
            emit rowChanged(row);
        }
    });
    rebuilt();
    // rebuilt() has just set this flag, and only a stored layout with at least one real width
    // makes it true.
    if (!userWidth_) {
        // Without a kept layout the columns fit the first page (a tick column its box), up to
        // a width that leaves room for the others.
        constexpr int kWidest = 320;
        // Fitted widths are not the user's choice, so they must neither set userWidth_ nor be
        // stored.
        restoring_ = true;
        const std::vector<GridColumn>* shown = gridColumns();
        for (int logical = 0; shown && logical < int(shown->size()); ++logical) {
            resizeColumnToContents(logical);
            if (horizontalHeader()->sectionSize(logical) > kWidest)
                horizontalHeader()->resizeSection(logical, kWidest);
        }
        restoring_ = false;
    }
    syncToCursor();
}

int BaseGrid::nActiveColumn() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? proxy_->mapToSource(i).column() : -1;
}

std::vector<ColumnLayout> BaseGrid::currentLayout() const {
    std::vector<ColumnLayout> out;
    const std::vector<GridColumn>* columns = gridColumns();
    if (!columns)
        return out;
    const QHeaderView* h = horizontalHeader();
    for (int logical = 0; logical < int(columns->size()); ++logical) {
        ColumnLayout l;
        l.key = (*columns)[std::size_t(logical)].key;
        l.position = h->visualIndex(logical);
        l.visible = !h->isSectionHidden(logical);
        l.width = h->isSectionHidden(logical) ? columnWidth(logical) : h->sectionSize(logical);
        out.push_back(l);
    }
    // applyLayout() places columns in list order and does not read the position, so the order of
    // this list matters.
    std::sort(out.begin(), out.end(), [](const ColumnLayout& a, const ColumnLayout& b) { return a.position < b.position; });
    return out;
}

// Needs a source, as the column list is used unchecked. Sections are placed from left to right, so
// those already placed stay put, and columns the layout does not name end up behind them: with A,
// B, C and a layout of C, A the result is C, A, B.
void BaseGrid::applyLayout(const std::vector<ColumnLayout>& layout) {
    const std::vector<GridColumn>& columns = *gridColumns();
    QHeaderView* h = horizontalHeader();
    restoring_ = true;
    int visual = 0;
    for (const ColumnLayout& l : layout) {
        int logical = -1;
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[std::size_t(i)].key.compare(l.key, Qt::CaseInsensitive) == 0)
                logical = i;
        if (logical < 0)
            continue;  // a column the grid no longer has
        h->moveSection(h->visualIndex(logical), visual++);
        // Width 0 stands for "none kept" and leaves the section as wide as it is.
        if (l.width > 0)
            h->resizeSection(logical, l.width);
        h->setSectionHidden(logical, !l.visible);
    }
    restoring_ = false;
}

void BaseGrid::rebuilt() {
    userWidth_ = false;
    dirty_ = false;
    // The form is looked for only while no database is known, so a key given through
    // setLayoutKey() before the source takes precedence.
    if (!layoutKey_.database) {
        // A grid on a form keeps its columns under that form, its type code and the user.
        for (QObject* o = parent(); o; o = o->parent()) {
            if (auto* form = qobject_cast<StandardForm*>(o)) {
                layoutKey_ = {&form->session().database(), form->formName(), form->setup().typeCode,
                              frame::appContext().user.nuserlogin};
                break;
            }
        }
    }
    if (!gridColumns() || !lSortable || !layoutKey_.database)
        return;
    // A layout that cannot be read is only logged; the grid then opens with the columns as they
    // are.
    try {
        const std::vector<ColumnLayout> layout = ColumnLayoutStore(*layoutKey_.database)
                                                     .load(layoutKey_.userId, layoutKey_.form, objectName(), storedTypeCode());
        if (!layout.empty()) {
            applyLayout(layout);
            userWidth_ = std::any_of(layout.begin(), layout.end(), [](const ColumnLayout& l) { return l.width > 0; });
        }
    } catch (const std::exception& e) {
        qCWarning(lcUiBase) << "columnsort:" << e.what();
    }
}

// scheduleSave() ignores calls while restoring_ is set, so it has to be called once the flag is
// off again. The fitted widths are stored, but userWidth_ stays as it was.
void BaseGrid::AutoFit() {
    restoring_ = true;
    resizeColumnsToContents();
    restoring_ = false;
    scheduleSave();
}

void BaseGrid::Beautify() {
    QAbstractItemModel* source = proxy_ ? proxy_->sourceModel() : nullptr;
    for (int i = 0; source && i < source->columnCount(); ++i) {
        QString caption = source->headerData(i, Qt::Horizontal).toString();
        source->setHeaderData(i, Qt::Horizontal, caption.replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
}

void BaseGrid::switchTypeCode(int typeCode) {
    if (typeCode == layoutKey_.typeCode)
        return;
    // A pending layout belongs to the previous type and must be stored before the key changes, or
    // it would land under the new one.
    if (dirty_)
        saveColumns();
    const bool perType = lsortbytyp;
    layoutKey_.typeCode = typeCode;
    if (perType && gridColumns()) {
        // The new type starts from the grid's own order, every column shown, then takes what
        // its user kept.
        std::vector<ColumnLayout> plain;
        for (int i = 0; i < int(gridColumns()->size()); ++i)
            plain.push_back({(*gridColumns())[std::size_t(i)].key, i, 0, true});
        // Resetting first matters when the new type has nothing stored, as rebuilt() then leaves
        // the columns untouched. The widths of 0 change order and visibility only.
        applyLayout(plain);
        rebuilt();
    }
}

// To be called before the grid gets its source, because rebuilt() reads lSortable to decide
// whether stored columns are loaded at all.
void setNavigatorGridSort(BaseGrid& grid, bool glNewSortMainView, bool detailGrid) {
    grid.lSortable = glNewSortMainView && !detailGrid;
    grid.lsortbytyp = grid.lSortable;
}

void BaseGrid::scheduleSave() {
    if (restoring_ || !lSortable || !layoutKey_.database)
        return;
    // Dragging a column edge sends many signals; the first starts the timer and the others join
    // it, so they end in one save. If hiding the grid has stored the layout meanwhile, the timer
    // finds dirty_ cleared and does nothing.
    if (!dirty_) {
        dirty_ = true;
        QTimer::singleShot(500, this, [this] {
            if (dirty_)
                saveColumns();
        });
    }
}

void BaseGrid::saveColumns() {
    dirty_ = false;
    // Checked again because callers come here directly, without passing scheduleSave().
    if (!gridColumns() || !lSortable || !layoutKey_.database)
        return;
    try {
        ColumnLayoutStore(*layoutKey_.database)
            .save(layoutKey_.userId, layoutKey_.form, objectName(), storedTypeCode(), currentLayout());
    } catch (const std::exception& e) {
        qCWarning(lcUiBase) << "columnsort:" << e.what();
    }
}

void BaseGrid::hideEvent(QHideEvent* event) {
    if (dirty_)
        saveColumns();
    QTableView::hideEvent(event);
}

void BaseGrid::chooseColumns() {
    const std::vector<GridColumn>* columns = gridColumns();
    if (!columns)
        return;
    std::vector<frame::ColumnInfo> infos;
    const std::vector<ColumnLayout> layout = currentLayout();
    for (const ColumnLayout& l : layout) {
        frame::ColumnInfo info;
        info.sichtbar = l.visible;
        for (const GridColumn& c : *columns)
            if (c.key == l.key)
                info.bezeichnung = c.caption;
        // Positions count from 0 while the chooser counts from 1, so the leftmost column appears
        // as number 1.
        info.nummer = l.position + 1;
        info.csrc = l.key;
        infos.push_back(info);
    }
    const std::optional<frame::ColumnChoice> choice = frame::spalten(infos);
    // No choice means the dialog was left without a result, and the columns stay as they are.
    if (!choice)
        return;
    std::vector<ColumnLayout> chosen;
    // The defaults are the source's own column order with everything visible; widths are left
    // alone.
    if (choice->defaults) {
        for (int i = 0; i < int(columns->size()); ++i)
            chosen.push_back({(*columns)[std::size_t(i)].key, i, 0, true});
    } else {
        int position = 0;
        for (const frame::ColumnInfo& info : choice->columns) {
            // The new position is the place in the chooser's list. The width is taken from the
            // layout read before the dialog opened, matched by key.
            ColumnLayout l{info.csrc, position++, 0, info.sichtbar};
            for (const ColumnLayout& old : layout)
                if (old.key == info.csrc)
                    l.width = old.width;
            chosen.push_back(l);
        }
    }
    applyLayout(chosen);
    // applyLayout() suppresses the delayed save, so the choice is stored directly.
    saveColumns();
}

void BaseGrid::refresh() {
    if (model_)
        model_->refresh();
    else if (listModel_)
        listModel_->refresh();
    else
        return;
    syncToCursor();
}

void BaseGrid::syncToCursor() {
    int row = -1;
    if (listModel_) {
        row = listModel_->list().currentRow();
        // The list may stand on a row the model has not fetched yet; the grid then keeps its
        // present row.
        if (row >= listModel_->rowCount())
            return;
    } else if (db::Cursor* c = model_ ? model_->cursor() : nullptr) {
        row = model_->modelRow(c->position());
    }
    if (row < 0)
        return;
    // The active column is kept, so a refresh does not throw the user back to the first one. With
    // no current cell nActiveColumn() gives -1, and column 0 is used.
    const QModelIndex i = proxy_->mapFromSource(proxy_->sourceModel()->index(row, std::max(0, nActiveColumn())));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace mivo::ui
