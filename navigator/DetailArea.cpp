/*
 * Shows the details of the list's current row in a second grid, together with the row's
 * attachments, the page tabs and the sum buttons. A row change goes through rowChanged and, at
 * once or after the timer, followRow, which shows the attachments and calls refresh. refresh packs
 * the state of the form into a request, has lists::buildDetail answer it and puts a new model into
 * the grid; rows_, model_ and assigned_ belong to one such build. For clicks, functions in lists
 * decide what is to happen and the methods here carry it out. The application context hands values
 * such as npos and akt_ntyp to the code that is called.
 */
#include "navigator/DetailArea.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/AttachmentPages.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/OptionBoxRow.h"
#include "navigator/PeriodBox.h"
#include "navigator/UserFilter.h"
#include "navigator/lists/Attachments.h"
#include "navigator/lists/DetailActions.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/lists/DetailTableModel.h"
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/MarkerPictures.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/ToolButtons.h"
#include "navigator/views/ZeitenplanZuweisung.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace mivo::navigator {

namespace F = mivo::fields;

// One function shared by all objects of the class and handed out by reference, so that a caller
// can put another in its place. Attachments and the mail button both go through it.
std::function<void(const QUrl&)>& DetailArea::openUrl() {
    static std::function<void(const QUrl&)> open = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return open;
}

// The form owns this object as its QObject parent. Its grids, list splitter and sum buttons must
// exist already, since they are rearranged and connected here.
DetailArea::DetailArea(MainForm& form, ListArea& list) : QObject(&form), form_(form), list_(list) {
    setObjectName(QStringLiteral("detailArea"));
    timer4_.setObjectName(QStringLiteral("Timer4"));
    timer4_.setSingleShot(true);
    timer4_.setInterval(500);
    connect(&timer4_, &QTimer::timeout, this, &DetailArea::followRow);

    // The detail grid and its page tabs (tabs at the bottom) share one pane of the splitter,
    // which shows and hides with the grid.
    QTableView* grid = form_.detailGrid();
    QSplitter* split = form_.listSplitter();
    const int at = split->indexOf(grid);
    // If the grid is not in the splitter, at is -1: the box then becomes a child of the grid's
    // present parent and no pane is replaced. Otherwise it starts without a parent and
    // replaceWidget gives it one.
    box_ = new QWidget(at < 0 ? grid->parentWidget() : nullptr);
    box_->setObjectName(QStringLiteral("detailBox"));
    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Read before the grid changes its parent, which can hide it; the same state is put back on
    // the grid and the box below.
    const bool shown = !grid->isHidden();
    // Must come before the grid goes into the layout: that takes it out of the splitter, and at
    // would no longer point to its pane.
    if (at >= 0)
        split->replaceWidget(at, box_);
    layout->addWidget(grid, 1);
    pages_ = new QTabBar(box_);
    pages_->setObjectName(QStringLiteral("Pageframe1"));
    pages_->setShape(QTabBar::RoundedSouth);
    pages_->setExpanding(false);
    pages_->hide();
    layout->addWidget(pages_);
    grid->setVisible(shown);
    box_->setVisible(shown);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->setWordWrap(false);
    grid->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    connect(grid, &QTableView::clicked, this, &DetailArea::detailClicked);
    connect(grid, &QTableView::doubleClicked, this, &DetailArea::detailDoubleClicked);
    connect(grid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &DetailArea::chooseColumns);
    connect(pages_, &QTabBar::currentChanged, this, [this](int index) {
        // Only a real page change rebuilds the details.
        if (index < 0 || index + 1 == pageTag_)
            return;
        // pageTag_ counts from 1, the tab bar from 0: tab 2 is page 3.
        pageTag_ = index + 1;
        refresh();
    });

    // The attachment pages stand right of the lists.
    attachments_ = new AttachmentPages;
    // openUrl() is asked at the click, not here, so a function put there later is used as well.
    attachments_->openUrl = [](const QUrl& url) { openUrl()(url); };
    // Without an outer splitter the pages become a plain child of the form, so that they still
    // have an owner.
    if (auto* outer = qobject_cast<QSplitter*>(split->parentWidget()))
        outer->addWidget(attachments_);
    else
        attachments_->setParent(&form_);
    attachments_->hide();

    form_.listGrid()->viewport()->installEventFilter(this);
    // Buttons are numbered from 1: the first label calls sumClicked(1).
    for (std::size_t i = 0; i < form_.sumLabels().size(); ++i)
        connect(form_.sumLabels()[i], &QPushButton::clicked, this, [this, i] { sumClicked(int(i) + 1); });
}

// Only watches: it returns false throughout, so the grids still get their events. It sees the
// release before the grid does, so detailReleased runs ahead of the grid's own handling.
bool DetailArea::eventFilter(QObject* watched, QEvent* event) {
    QTableView* grid = form_.detailGrid();
    if (watched == grid) {
        // The box follows the grid through the ToParent events, because a grid shown inside a
        // hidden box gets no plain Show event; waiting for that one, the box would never appear
        // again.
        if (event->type() == QEvent::ShowToParent)
            box_->show();
        else if (event->type() == QEvent::HideToParent)
            box_->hide();
    } else if (watched == grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            detailReleased(grid->indexAt(mouse->position().toPoint()), mouse->modifiers());
    } else if (watched == form_.listGrid()->viewport()) {
        // The list changes its row on the press: a row change while it is down came by mouse.
        if (event->type() == QEvent::MouseButtonPress)
            pressing_ = true;
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
            pressing_ = false;
    }
    return false;
}

// A row chosen by mouse is followed at once. A move by keyboard starts the 500 ms again each time,
// so running through ten rows with the arrow key builds the details once, for the row where it
// stops.
void DetailArea::rowChanged(bool byMouse) {
    timer4_.stop();
    if (byMouse || pressing_)
        followRow();
    else
        timer4_.start();
}

// Stops the timer because it is also called directly, and a move still waiting would otherwise
// build the same details a second time.
void DetailArea::followRow() {
    timer4_.stop();
    showAttachments();
    refresh();
}

void DetailArea::clear() {
    timer4_.stop();
    // Grid, model and rows are let go in this order, so that none is left holding one that is
    // already gone.
    form_.detailGrid()->setModel(nullptr);
    model_.reset();
    rows_ = {};
    form_.detailGrid()->hide();
    attachments_->setAttachments({});
}

// The lines stay empty, which hides the pages, unless the list has a current row, the period box's
// attachments box is ticked and the rows have a column "intern_anhang".
void DetailArea::showAttachments() {
    const lists::ResultSet* rows = list_.rows();
    const int row = form_.listGrid()->currentIndex().row();
    QStringList lines;
    if (rows && row >= 0 && row < rows->rowCount() && form_.periodBox()->attachments()->isChecked())
        if (const int c = rows->column(QStringLiteral("intern_anhang")); c >= 0)
            lines = lists::attachmentLines(rows->value(row, c).toString());
    attachments_->setAttachments(lines);
}

// Ends in one of three ways: the grid stays as it is (keep), it is emptied and hidden (an error or
// nothing to show), or it gets a new model and a complete new layout. Footer and status text are
// set before that is decided, so they change even when the grid is kept.
void DetailArea::refresh() {
    QTableView* grid = form_.detailGrid();
    const lists::ResultSet* list = list_.rows();
    const frame::AppContext& app = frame::appContext();
    lists::DetailRequest request;
    request.db = &form_.database();
    request.typeCode = list_.typeCode();
    request.nodeKey = list_.nodeKey();
    request.page = pageTag_;
    request.view2 = list_.view2();
    request.list = list;
    request.row = form_.listGrid()->currentIndex().row();
    request.ticked = list_.model() ? list_.model()->ticked() : std::vector<qint64>{};
    request.mainWindow = form_.nstatus() == 0;
    request.box1 = form_.optionBoxRow()->box(1)->isChecked();
    // The filter counts from 1: index 0 becomes 1, and a hidden filter counts as 1 too.
    request.filterpos = form_.positionFilter()->isHidden() ? 1 : form_.positionFilter()->currentIndex() + 1;
    request.date = form_.period().akt_datum;
    request.year = form_.period().akt_jahr;
    request.folderId = list_.folderId();
    request.folders = list_.folderChoice();
    // A node without a registry row leaves folderType at the request's own default.
    if (const nav::MenuBaumRow* row = registryRowOf(form_.registry(), request.typeCode, request.nodeKey))
        request.folderType = row->status2;
    request.folderEntryType =
        frame::getglobsetting(QString::fromUtf8("Status bei Kategorien berücksichtigen"), QStringLiteral("0")).trimmed() != QLatin1String("1");
    request.userId = app.user.nuserlogin;
    // Lets the code that builds the details choose a person without knowing the form: the number
    // goes to the context and to the user filter together.
    request.chooseUser = [this](qint64 person) {
        frame::appContext().nav.akt_nuser = int(person);
        form_.userFilter()->setNuser(person);
    };
    request.table = form_.refreshState().akt_tabelle;
    request.suppressed = form_.refreshState().lnogridrefresh2;
    // The user's flags withhold prices and the request's flags allow them, hence the negation here
    // and in the next line.
    request.salesPrices = !app.user.ldarfnichtpreis;
    request.purchasePrices = !app.user.ldarfnichtekpreis;
    std::optional<lists::DetailGrid> built;
    // After an exception built stays empty; the error is reported and the code below goes the way
    // of a detail with nothing to show.
    try {
        built = lists::buildDetail(request);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Details der Zeile konnten nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("refreshgrid2"));
    }
    if (built) {
        showFooter(built->footer, built->footerPictures);
        if (!built->status.isEmpty())
            frame::setStatusText(built->status);
        if (built->keep)
            return;  // the list is being rebuilt: the grid keeps what it shows
    }
    // The position current before the rebuild, for a block that keeps it.
    const int before = currentDetailRow();
    // Must be read while rows_ still holds the old rows that the grid's row number belongs to. 0
    // means there is no row to find again.
    const qint64 current = before >= 0 && before < rows_.rowCount() && rows_.idColumn() >= 0 ? rows_.id(before) : 0;
    grid->setModel(nullptr);
    model_.reset();
    if (!built || !built->shown) {
        rows_ = {};
        // The form is laid out anew only if the grid was showing until now.
        if (!grid->isHidden()) {
            grid->hide();
            form_.Resize();
        }
        return;
    }
    // The rows move to the member first, because the model is built from rows_; what is left in
    // built is reset before the whole of it moves into the model.
    rows_ = std::move(built->rows);
    built->rows = {};
    auto model = std::make_unique<lists::DetailTableModel>(rows_, std::move(*built));
    // built has been moved from, so the layout is read through this reference from here on. It
    // stays valid when the pointer moves to model_, as the object itself keeps its place.
    const lists::DetailTableModel& detail = *model;
    model_ = std::move(model);
    // The keys are row numbers of the previous build and would now point to other rows.
    assigned_.clear();
    // Only this list type stores a tick at once. The test lets through a change of a single cell
    // that concerns the check state alone; a change reported for a range or with other roles
    // stores nothing. The connection ends with the model, so builds do not pile them up.
    if (request.typeCode == -9599)
        connect(model_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& at, const QModelIndex& to, const QList<int>& roles) {
            if (at == to && roles == QList<int>{Qt::CheckStateRole})
                assignWorker(at.row());
        });
    // Rows whose tick column a block filled start ticked.
    std::vector<qint64> startTicked;
    bool multiLine = false;
    for (int c = 0; c < int(model_->columns().size()); ++c)
        if (model_->columns()[std::size_t(c)].tick && rows_.idColumn() >= 0)
            for (int r = 0; r < rows_.rowCount(); ++r)
                if (rows_.value(r, c).toBool())
                    startTicked.push_back(rows_.id(r));
    if (!startTicked.empty())
        model_->setTicked(startTicked);
    grid->setModel(model_.get());
    // A block's ticked rows (the worker choice) come ticked.
    if (!model_->columns().empty() && model_->columns()[0].tick) {
        std::vector<qint64> ticked;
        for (int r = 0; r < rows_.rowCount(); ++r)
            if (rows_.value(r, 0).toBool())
                ticked.push_back(rows_.id(r));
        model_->setTicked(ticked);
    }
    const lists::DetailGrid& look = detail.look();
    // With a font height of 15 and no height given, a row is 21 pixels high.
    const int rowHeight = look.rowHeight > 0 ? look.rowHeight : grid->fontMetrics().height() + 6;
    // The minimum is lowered for flat rows: with a font height of 15, a row height of 12 gives
    // min(12, 17) = 12, while 21 leaves it at 17.
    grid->verticalHeader()->setMinimumSectionSize(std::min(rowHeight, grid->fontMetrics().height() + 2));
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setSelectionBehavior(look.cellSelection ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    // The calendar's day columns share the list grid's width after its first column.
    int shown = 0;
    for (const lists::ColumnSetup& s : model_->columns())
        shown += s.hidden ? 0 : 1;
    // The calendar's month or person column is at least as wide as its longest entry ("September").
    int firstWidth = look.firstColumnWidth;
    if (firstWidth > 0 && rows_.rowCount() > 0 && !rows_.names().isEmpty()) {
        // Measured in the font the model gives for the first cell, so the rest of the column is
        // taken to use the same one.
        const QFontMetrics fm(model_->index(0, 0).data(Qt::FontRole).value<QFont>());
        const int rand = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
        for (int r = 0; r < rows_.rowCount(); ++r)
            firstWidth = std::max(firstWidth, fm.horizontalAdvance(rows_.value(r, 0).toString().trimmed()) + rand);
    }
    // shown includes the first column: 31 day columns make 32. With a list grid of 800 and a first
    // column of 80, each day gets 720 / 33 = 21 pixels, and the whole stays somewhat narrower than
    // the list. 8 pixels is the least.
    const int dayWidth = firstWidth > 0 ? std::max(8, (form_.listGrid()->width() - firstWidth) / (shown + 1)) : 0;
    // The detail grid keeps no column layout of its own: every build lays its columns out anew.
    for (int c = 0; c < int(model_->columns().size()); ++c) {
        const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
        // The model can have more columns than the look describes; for those col is null and the
        // width comes from the later cases.
        const lists::DetailColumn* col = std::size_t(c) < detail.look().columns.size() ? &detail.look().columns[std::size_t(c)] : nullptr;
        multiLine = multiLine || (col && col->multiLine);
        grid->setColumnHidden(c, s.hidden);
        // The first case that fits decides, so a tick column is 20 wide even when it stands first
        // and firstWidth is set. Measuring the contents comes last, for visible columns that
        // nothing else gave a width.
        if (s.tick)
            grid->setColumnWidth(c, 20);
        else if (c == 0 && firstWidth > 0)
            grid->setColumnWidth(c, firstWidth);
        else if (s.colourCell)
            grid->setColumnWidth(c, dayWidth);
        else if (c == look.memoColumn)
            grid->setColumnWidth(c, look.memoWidth);
        else if (col && col->width > 0)
            grid->setColumnWidth(c, col->width);
        else if (detail.picture(c) != lists::DetailPicture::None)
            grid->setColumnWidth(c, 16);
        else if (!s.hidden)
            grid->resizeColumnToContents(c);
    }
    // Three states: not set leaves the period box alone, true shows the year controls and writes
    // the year, false hides them. The month choice is hidden in both set cases. Without a valid
    // date the current year is used.
    if (look.yearControls) {
        PeriodBox* box = form_.periodBox();
        for (QWidget* w : {static_cast<QWidget*>(box->links()), static_cast<QWidget*>(box->jahr()), static_cast<QWidget*>(box->rechts())})
            w->setVisible(*look.yearControls);
        if (*look.yearControls)
            box->jahr()->setText(QString::number((request.date.isValid() ? request.date : QDate::currentDate()).year()));
        box->monatswahl()->setVisible(false);
    }
    // The grid add-on: the column chooser on the header, not for the calendar.
    grid->horizontalHeader()->setContextMenuPolicy(look.addOn ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Set anew on each build that gets here, like the menu policy above, because the grid is
    // reused and would keep the previous build's setting.
    grid->setWordWrap(multiLine || look.memoColumn >= 0);
    // The calendar highlights no row; a block that keeps the current row finds it again.
    if (rows_.rowCount() > 0 && !look.dayColours) {
        // A row that is gone, or a block that does not ask to keep it, leads to the first row.
        const int again = look.keepCurrent && current != 0 ? rows_.rowOf(current) : -1;
        grid->setCurrentIndex(model_->index(again >= 0 ? again : 0, 0));
    }
    // The event filter shows the surrounding box along with the grid, so Resize finds both in
    // their new state.
    grid->show();
    form_.Resize();
}

// A choice made here lasts until the next build, where refresh sets the hidden state of the
// columns anew.
void DetailArea::chooseColumns(const QPoint& at) {
    QTableView* grid = form_.detailGrid();
    const auto* detail = dynamic_cast<const lists::DetailTableModel*>(model_.get());
    if (!detail)
        return;
    QMenu menu;
    for (int c = 0; c < int(model_->columns().size()); ++c) {
        // The hidden tail stays hidden: ids and flags are no columns to show.
        if (std::size_t(c) >= detail->look().columns.size())
            break;
        const lists::DetailColumn& col = detail->look().columns[std::size_t(c)];
        QAction* a = menu.addAction(col.caption.isEmpty() ? col.name : col.caption);
        a->setCheckable(true);
        a->setChecked(!grid->isColumnHidden(c));
        connect(a, &QAction::toggled, grid, [grid, c](bool on) { grid->setColumnHidden(c, !on); });
    }
    menu.exec(grid->horizontalHeader()->mapToGlobal(at));
}

// Each button has three cases: no value leaves it alone, an empty text hides it, and any other
// text shows it.
void DetailArea::showFooter(const std::array<std::optional<QString>, 6>& footer, const std::array<QString, 6>& pictures) {
    const std::vector<QPushButton*>& sums = form_.sumLabels();
    bool changed = false;
    for (std::size_t i = 0; i < footer.size() && i < sums.size(); ++i) {
        if (!footer[i])
            continue;  // a button no step set keeps what it shows
        const bool visible = !footer[i]->isEmpty();
        // Compared before setVisible: hidden and to be shown, or shown and to be hidden, is a
        // change. A mere change of text needs no new layout.
        changed = changed || sums[i]->isHidden() == visible;
        sums[i]->setText(*footer[i]);
        sums[i]->setToolTip(footer[i]->trimmed());
        sums[i]->setIcon(pictures[i].isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(lists::markerImage(pictures[i]))));
        sums[i]->setVisible(visible);
    }
    if (changed)
        form_.Resize();
}

// Replaces the page tabs but does not rebuild the details; that is left to the caller. enabledPage
// counts from 0 and leaves only that tab enabled, while a negative value leaves them all enabled.
void DetailArea::setPages(const QStringList& captions, int enabledPage, bool shown) {
    {
        // The first addTab makes tab 0 current. Unblocked, that would set pageTag_ back to 1 and
        // start a refresh in the middle of the rebuilding.
        const QSignalBlocker quiet(pages_);
        while (pages_->count() > 0)
            pages_->removeTab(0);
        for (const QString& caption : captions)
            pages_->addTab(caption);
        for (int i = 0; enabledPage >= 0 && i < pages_->count(); ++i)
            pages_->setTabEnabled(i, i == enabledPage);
        // The page is kept across the change where it still exists: page 4 with only three tabs
        // falls back to 1.
        if (pageTag_ > pages_->count())
            pageTag_ = 1;
        pages_->setCurrentIndex(pageTag_ - 1);
    }
    pages_->setVisible(shown && !captions.isEmpty());
}

int DetailArea::currentDetailRow() const {
    const QModelIndex current = form_.detailGrid()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Leaves the clicked position in pick.npos, where kalkulation reads it later, and reports whether
// the costing button applies. Without sums in the answer, the sum buttons keep what they show.
void DetailArea::detailClicked(const QModelIndex& index) {
    if (!model_ || !index.isValid())
        return;
    // Passed as a function, so the database is asked only if the click rules need the answer.
    const auto positionCosting = [this](qint64 position) { return calculationArticle(position) != 0; };
    const lists::DetailClick click = lists::detailClicked(rows_, index.row(), list_.typeCode(), pageTag_, positionCosting);
    frame::appContext().pick.npos = click.npos;
    costing_ = click.costingButton;
    emit costingButtonChanged(costing_);
    if (click.sums) {
        const std::vector<QPushButton*>& sums = form_.sumLabels();
        for (std::size_t i = 0; i < click.sums->size() && i < sums.size(); ++i) {
            const lists::SumButton& b = (*click.sums)[i];
            sums[i]->setText(b.caption);
            sums[i]->setToolTip(b.caption);
            sums[i]->setIcon(b.picture.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(lists::markerImage(b.picture))));
            sums[i]->setVisible(b.visible);
        }
        form_.Resize();
    }
}

// Gives the lowest article id that belongs to the position: of articles 12 and 40 it is 12.
// Without a match MIN yields NULL, which becomes 0, so 0 means that there is no calculation.
qint64 DetailArea::calculationArticle(qint64 position) const {
    if (position == 0)
        return 0;
    db::Database& db = form_.database();
    try {
        return db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND row_deleted = %1", F::artikel::art_nid,
                                     F::artikel::kTable, F::artikel::art_nadtid)
                             .arg(db.falseLiteral()),
                         {position})
            .toLongLong();
    } catch (const std::exception&) {
        return 0;  // no article table: no position calculation
    }
}

// Works on the position of the last click and looks its article up afresh; without one no form
// opens.
void DetailArea::kalkulation() {
    const qint64 position = frame::appContext().pick.npos;
    if (const qint64 article = calculationArticle(position); article != 0)
        openEntryForm(lists::calculationArticleCall(article, position));
}

// A release outside the tick column also changes the ticks, depending on Shift and Ctrl. It needs
// an id column, because the model keeps its ticks by id.
void DetailArea::detailReleased(const QModelIndex& index, Qt::KeyboardModifiers keys) {
    if (!model_ || !index.isValid() || rows_.idColumn() < 0)
        return;
    const auto& columns = model_->columns();
    const auto tick = std::find_if(columns.begin(), columns.end(), [](const lists::ColumnSetup& s) { return s.tick; });
    if (tick == columns.end())
        return;
    const bool onTick = index.column() == int(tick - columns.begin());
    if (onTick) {
        // The check box toggles itself; assigning follows the toggle (assignWorker).
        return;
    }
    // The tick rule works with row numbers, so the ids are turned into rows and the result back
    // into ids: ids 17 and 23 in rows 0 and 2 go in as {0, 2}. An id no longer among the rows
    // drops out.
    std::vector<int> ticked;
    for (qint64 id : model_->ticked())
        if (const int r = rows_.rowOf(id); r >= 0)
            ticked.push_back(r);
    std::vector<qint64> ids;
    for (int r : lists::detailTicksAfterRelease(ticked, index.row(), false, keys.testFlag(Qt::ShiftModifier),
                                                keys.testFlag(Qt::ControlModifier), list_.typeCode()))
        ids.push_back(rows_.id(r));
    model_->setTicked(ids);
}

// Stores the tick of one detail row for the current list row. It runs after the model has changed,
// so ticked() already tells the new state.
void DetailArea::assignWorker(int row) {
    const lists::ResultSet* list = list_.rows();
    const int listRow = form_.listGrid()->currentIndex().row();
    const int person = rows_.column(QString::fromLatin1(F::person::per_nid));
    const int plan = rows_.column(QString::fromLatin1(F::tagplan::tag_nid));
    if (!model_ || !list || listRow < 0 || listRow >= list->rowCount() || person < 0 || row < 0 || row >= rows_.rowCount())
        return;
    views::Zuweisung z;
    z.position = list->id(listRow);
    z.person = rows_.value(row, person).toLongLong();
    // A row assigned or parked since the grid was built keeps its day plan for the next click.
    z.planzeile = assigned_.value(row, plan >= 0 ? rows_.value(row, plan).toLongLong() : 0);
    const std::vector<qint64> ticked = model_->ticked();
    z.angehakt = std::find(ticked.begin(), ticked.end(), rows_.id(row)) != ticked.end();
    const views::Zuweisungsergebnis result = views::zuweisen(form_.database(), z, frame::appContext().user.nuserlogin);
    if (!result.fehler.isEmpty()) {
        // zuweisen reports its failure as a text, which is wrapped in an exception because
        // reportError takes one.
        frame::reportError(QStringLiteral("Die Zuweisung wurde nicht gespeichert."),
                           std::make_exception_ptr(std::runtime_error(result.fehler.toStdString())), QStringLiteral("zuweisen"));
        return;
    }
    // A result of 0 leaves an entry from an earlier click in place.
    if (result.planzeile != 0)
        assigned_.insert(row, result.planzeile);
}

// Collects what the decision depends on in ctx, lets lists::detailDoubleClick choose, and carries
// out the answer: nothing, a message, a pick or an entry form.
void DetailArea::detailDoubleClicked(const QModelIndex& index) {
    if (!model_ || rows_.rowCount() == 0 || !index.isValid())
        return;
    frame::AppContext& app = frame::appContext();
    form_.refreshState().noactivate = false;
    const int type = list_.typeCode();
    const QString rightsKey = rightsKeyOf(registryRowOf(form_.registry(), type, list_.nodeKey()), list_.nodeKey());
    // A right that cannot be read counts as not granted.
    const auto right = [&](int n) {
        try {
            return frame::berechtigung(rightsKey, n);
        } catch (const std::exception&) {
            return false;
        }
    };
    lists::DetailContext ctx;
    ctx.typeCode = type;
    ctx.page = pageTag_;
    ctx.mainWindow = form_.nstatus() == 0;
    // Rights are looked up in the main window only; in any other state of the form opening and
    // editing are both allowed here.
    ctx.mayOpen = !ctx.mainWindow || right(24);
    ctx.mayEdit = !ctx.mainWindow || right(2);
    ctx.productionChanges = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == QLatin1String("1");
    ctx.box1 = form_.optionBoxRow()->box(1)->isChecked();
    const lists::ResultSet* list = list_.rows();
    const int listRow = form_.listGrid()->currentIndex().row();
    // 0 stands for no current list row, or for a list without an id column.
    ctx.listRowId = list && listRow >= 0 && listRow < list->rowCount() && list->idColumn() >= 0 ? list->id(listRow) : 0;
    ctx.column = index.column();
    ctx.aktDatum = form_.period().akt_datum.isValid() ? form_.period().akt_datum : QDate::currentDate();
    db::Database& db = form_.database();
    // The search for a day's record is handed over as a function, so it runs only when the
    // decision asks for it.
    ctx.dayRecord = [&db](qint64 person, const QDate& day) {
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND row_deleted = %1", F::arbeitszeitist::azi_nid,
                                     F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nperid, F::arbeitszeitist::azi_ddatum)
                             .arg(db.falseLiteral()),
                         {person, day})
            .toLongLong();
    };
    std::vector<int> ticked;
    for (qint64 id : model_->ticked())
        if (const int r = rows_.rowOf(id); r >= 0)
            ticked.push_back(r);
    const lists::DetailOpen open = lists::detailDoubleClick(rows_, index.row(), ticked, ctx);
    switch (open.kind) {
    case lists::DetailOpen::Kind::Nothing:
        return;
    case lists::DetailOpen::Kind::NoRight:
        frame::basemsgbox(QStringLiteral("Keine Berechtigung"), 16);
        return;
    case lists::DetailOpen::Kind::Pick:
        // Must be in place before the click, which runs the OK button's handlers at once.
        app.pick.npos = open.npos;
        form_.okButton()->click();
        return;
    case lists::DetailOpen::Kind::Form:
        break;
    }
    // akt_ntyp and lreadonly hold only while the form opens.
    const int ntyp = app.nav.akt_ntyp;
    if (open.aktNtyp != 0)
        app.nav.akt_ntyp = open.aktNtyp;
    // Unlike akt_ntyp, this is not put back after the form.
    if (open.aktNuser != 0)
        app.nav.akt_nuser = int(open.aktNuser);
    app.nav.lreadonly = open.call.readOnly;
    app.refresh.laktualisieren = true;
    if (open.treeRefresh)
        app.refresh.lbaumaktualisieren = true;
    openEntryForm(open.call);
    app.nav.akt_ntyp = ntyp;
    app.nav.lreadonly = false;
}

// Without a current row -1 is passed on; no form opens when no call comes back.
void DetailArea::openkalk() {
    const std::optional<nav::EntryFormCall> call = lists::openkalkCall(rows_, currentDetailRow());
    if (call)
        nav::openEntryForm(*call);
}

// What a button does depends on the list type, its number and the caption it shows at the moment,
// so the same button can dial for one list and change the month for another.
void DetailArea::sumClicked(int button) {
    const std::vector<QPushButton*>& sums = form_.sumLabels();
    if (button < 1 || button > int(sums.size()))
        return;
    const lists::SumAction action = lists::sumButtonAction(list_.typeCode(), button, sums[std::size_t(button) - 1]->text());
    switch (action.kind) {
    case lists::SumAction::Kind::Nothing:
        return;
    case lists::SumAction::Kind::Dial: {
        QVariantMap answer;
        nav::runSubsystem(QStringLiteral("anrufen"), {{QStringLiteral("nummer"), action.text}, {QStringLiteral("name"), QString()}}, answer);
        return;
    }
    case lists::SumAction::Kind::Mail:
        // Goes through the same exchangeable function as the attachments.
        openUrl()(QUrl(QStringLiteral("mailto:") + action.text));
        return;
    case lists::SumAction::Kind::MonthBack:
    case lists::SumAction::Kind::MonthForward: {
        PeriodState& period = form_.period();
        const QDate from = period.akt_datum.isValid() ? period.akt_datum : QDate::currentDate();
        // addMonths cuts the day to the length of the month: one month back from 31 March is the
        // last day of February. Year and week are then derived from the new date, so that the
        // three stay in step; from January back, the year drops by one.
        period.akt_datum = from.addMonths(action.kind == lists::SumAction::Kind::MonthBack ? -1 : 1);
        period.akt_jahr = period.akt_datum.year();
        period.akt_kw = period.akt_datum.weekNumber();
        form_.periodBox()->jahr()->setText(QString::number(period.akt_jahr));
        refresh();
        return;
    }
    case lists::SumAction::Kind::Search: {
        // The caption is searched at once, and the box is empty again afterwards.
        auto* box = form_.findChild<QLineEdit*>(QStringLiteral("suchen"));
        if (!box)
            return;
        box->setText(action.text);
        // gridrefresh searches directly, so a search still waiting on the timer would only repeat
        // it. The box has to hold the text until gridrefresh is done, which is why it is cleared
        // last.
        form_.searchTimer()->stop();
        form_.gridrefresh();
        box->clear();
        return;
    }
    }
}

}  // namespace mivo::navigator
