/*
 * Turns mouse, key, drag and splitter events of the list grid into actions on the form, the list
 * area and the stored settings. Signals of the grid and its splitters go straight to handlers,
 * while the event filter catches the keys on the grid and the mouse and drag events on its
 * viewport. Sorting and manual ordering don't rearrange the model here: they save a sort text
 * under the node key and start a shared timer, whose timeout re-lists the node. Opening and menu
 * choices end in clicks on existing buttons, so those buttons' own handlers do the work.
 */
#include "navigator/ListGridInput.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "navigator/Hauptfrm.h"
#include "navigator/FolderTree.h"
#include "navigator/ListArea.h"
#include "navigator/ListDrop.h"
#include "navigator/lists/AddressVcard.h"
#include "navigator/lists/GridRules.h"
#include "navigator/lists/ManualOrder.h"
#include "navigator/services/NavSettings.h"
#include "frame/forms/MenuBarWidget.h"
#include "frame/menu/PopupMenus.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <map>
#include <QSplitter>
#include <QTableView>
#include <QUrl>

namespace mivo::navigator {

namespace {
const QString kSortSection = QStringLiteral("Sortierung");

// Gives the paths of the local files among the URLs; web addresses are dropped from a mixed list.
// Null data or data without URLs gives an empty list, which the callers take as "not a file drop".
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}
}

// The list area becomes the QObject parent and so deletes this object. The form is held by
// reference only, and its grid and list splitter must already exist, because they are used here
// without a null check.
ListGridInput::ListGridInput(MainForm& form, ListArea& area) : QObject(&area), form_(form), area_(area) {
    setObjectName(QStringLiteral("listGridInput"));
    relist_.setSingleShot(true);
    relist_.setInterval(500);  // repeated clicks re-list once
    // Qt calls slots in the order they were connected, so the grid is refreshed before
    // afterSearchRun looks at the area.
    connect(&relist_, &QTimer::timeout, &form_, &MainForm::gridrefresh);
    connect(&relist_, &QTimer::timeout, &area_, &ListArea::afterSearchRun);
    QTableView* grid = form_.listGrid();
    // sectionClicked carries no modifier keys, so the keyboard state is read when the signal
    // arrives. Shift and Ctrl count the same.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
        headerClicked(column, keys.testFlag(Qt::ShiftModifier) || keys.testFlag(Qt::ControlModifier));
    });
    connect(grid, &QTableView::clicked, this, &ListGridInput::cellClicked);
    connect(grid, &QTableView::doubleClicked, this, &ListGridInput::openCurrent);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &ListGridInput::itemMenu);
    // Two filters are needed: key presses arrive at the table itself, mouse and drag events at its
    // viewport.
    grid->installEventFilter(this);
    grid->viewport()->setAcceptDrops(true);
    grid->viewport()->installEventFilter(this);
    // The list/detail splitter is looked for two levels above the grid. With another nesting the
    // cast gives null and no share is stored.
    if (auto* split = qobject_cast<QSplitter*>(grid->parentWidget() ? grid->parentWidget()->parentWidget() : nullptr))
        connect(split, &QSplitter::splitterMoved, this, &ListGridInput::splitMoved);
    // The tree's width beside the lists is kept per window kind.
    if (auto* outer = qobject_cast<QSplitter*>(form_.listSplitter()->parentWidget())) {
        connect(outer, &QSplitter::splitterMoved, this, &ListGridInput::treeSplitMoved);
        // A missing or unreadable setting becomes 0, which fails the minimum of 50 below and
        // leaves the splitter as it is.
        const int width = getsetting(QStringLiteral("width"), QStringLiteral("0"), treeSizeSection()).toString().trimmed().toInt();
        const int at = form_.tree() ? outer->indexOf(form_.tree()) : -1;
        if (width >= 50 && at >= 0) {
            QList<int> sizes = outer->sizes();
            const int lists = outer->indexOf(form_.listSplitter());
            int total = 0;
            for (int s : sizes)
                total += s;
            // Before the first layout the splitter's sizes can add up to less than the window, so
            // the form's width is the lower bound. With sizes 0 and 0, a form of 1200 and a stored
            // width of 300, the tree gets 300 and the lists get 900.
            total = std::max(total, form_.width());
            sizes[at] = width;
            if (lists >= 0)
                sizes[lists] = std::max(50, total - width);
            outer->setSizes(sizes);
        }
    }
}

// The window's nstatus is part of the section name, for example "treeview\size.0" for the main
// window, so a picker doesn't overwrite the main window's tree width.
QString ListGridInput::treeSizeSection() const { return QStringLiteral("treeview\\size.%1").arg(form_.nstatus()); }

void ListGridInput::treeSplitMoved() {
    if (form_.tree())
        savesetting(QStringLiteral("width"), QString::number(form_.tree()->width()), treeSizeSection());
}

// Starting a running timer begins its interval again, so the 500 ms count from the last click.
void ListGridInput::relistSoon() { relist_.start(); }

// A click on a tick column changes ticks; on any other column it works out a new sort text from
// the stored one, saves it and re-lists. Without a model or rows, or with a column outside the
// model, nothing happens.
void ListGridInput::headerClicked(int column, bool modifier) {
    lists::ResultTableModel* model = area_.model();
    const lists::ResultSet* rows = area_.rows();
    if (!model || !rows || column < 0 || column >= int(model->columns().size()))
        return;
    const lists::ColumnSetup& setup = model->columns()[std::size_t(column)];
    // This must return before the sort code, since ticks change in the model alone and need
    // neither a saved order nor a re-list.
    if (setup.tick) {
        model->setTickedRows(lists::tickAll(*rows, model->tickedRows()));
        if (rows->rowCount() > 0)
            form_.listGrid()->setCurrentIndex(model->index(0, column));
        return;
    }
    const int current = form_.listGrid()->currentIndex().row();
    // Length is judged by the current row alone: a text of 121 characters counts as long, one of
    // 120 does not. Without a valid current row the column counts as short. The row is checked
    // against the row count before its value is read.
    const bool longText = rows->kinds()[std::size_t(column)] == lists::ColumnKind::Text && current >= 0 &&
                          current < rows->rowCount() && rows->value(current, column).toString().size() > 120;
    // The node key names the setting, so each node keeps its own order.
    const QString key = area_.nodeKey().trimmed();
    const std::optional<QString> order =
        lists::headerSort(getsetting(key, QString(), kSortSection).toString(), setup.name, modifier, longText);
    // An empty optional means that the column can't be sorted. The stored order stays untouched
    // and no re-list starts.
    if (!order) {
        frame::basemsgbox(QString::fromUtf8(lists::kNotSortable));
        return;
    }
    savesetting(key, *order, kSortSection);
    relistSoon();
}

// Moving a row takes two clicks in the `sortierung` column: the first remembers a row, the second
// names the target and writes the new order. Clicks in other columns return early and leave the
// remembered row as it is.
void ListGridInput::cellClicked(const QModelIndex& index) {
    lists::ResultTableModel* model = area_.model();
    const lists::ResultSet* rows = area_.rows();
    if (!model || !rows || !index.isValid() || !lists::hasManualOrder(area_.typeCode()))
        return;
    // Both columns are looked up in the result set and are negative when absent. Without the id
    // column a row could not be named for the move.
    const int sortColumn = rows->column(QStringLiteral("sortierung"));
    if (sortColumn < 0 || index.column() != sortColumn || rows->idColumn() < 0)
        return;
    const qint64 id = rows->id(index.row());
    if (remembered_ == 0) {
        remembered_ = id;  // the first click chooses the row to move
        form_.listGrid()->viewport()->setCursor(Qt::PointingHandCursor);
        return;
    }
    // The memory and the cursor are reset before the write, so after a failed write the next click
    // chooses a row afresh.
    const qint64 moved = remembered_;
    remembered_ = 0;
    form_.listGrid()->viewport()->unsetCursor();
    // Takes every row's id with its present sort number, in the order of the result set, as the
    // base from which manualOrder works out the move.
    std::vector<std::pair<qint64, int>> snapshot;
    for (int r = 0; r < rows->rowCount(); ++r)
        snapshot.emplace_back(rows->id(r), rows->value(r, sortColumn).toInt());
    const QString error = lists::writeManualOrder(form_.database(), area_.typeCode(), lists::manualOrder(snapshot, moved, id),
                                                  frame::appContext().user.nuserlogin);
    if (!error.isEmpty()) {
        frame::basemsgbox(error, frame::IconExclamation);
        return;
    }
    // The node may be sorted by another column, so its stored sort is switched to the manual
    // order; otherwise the re-list would not show the move. A failed write returns above and keeps
    // the old sort.
    savesetting(area_.nodeKey().trimmed(), lists::manualOrderSort(), kSortSection);
    relistSoon();
}

// Clicking the real button keeps one path for toolbar, keys and menu: a hidden or disabled button
// blocks the action for all of them. A missing toolbar or unknown name does nothing.
void ListGridInput::pressToolButton(const QString& name) {
    if (auto* bar = form_.window()->findChild<StdToolbar2*>())
        if (QPushButton* b = bar->button(name); b && !b->isHidden() && b->isEnabled())
            b->click();
}

void ListGridInput::openCurrent() {
    if (!area_.model())
        return;
    // A row change sets the ticks anew, which resets the grid's current row; the ticked row then
    // stands for the one chosen.
    if (!form_.listGrid()->currentIndex().isValid() && area_.model()->ticked().empty())
        return;
    // A nonzero nstatus marks a picker, where the choice is confirmed by its OK button; the
    // toolbar is not used there.
    if (form_.nstatus() != 0) {
        if (auto* ok = form_.findChild<QPushButton*>(QStringLiteral("OK")))
            ok->click();
        return;
    }
    pressToolButton(QStringLiteral("bearbeiten"));
}

void ListGridInput::itemMenu(const QPoint& at) {
    auto* bar = form_.window()->findChild<StdToolbar2*>();
    if (form_.nstatus() != 0 || !bar || !area_.model())
        return;
    // Decides by visibility only. An entry whose button is visible but disabled can still be
    // chosen, and pressToolButton then ignores it.
    auto shown = [bar](const char* name) {
        const QPushButton* b = bar->button(QString::fromUtf8(name));
        return b && !b->isHidden();
    };
    frame::PopupDefinition menu =
        frame::itemmenu({shown("bearbeiten"), shown("verschieben"), shown("kopieren"), shown("löschen"), shown("drucken")});
    const int chosen = frame::execPopupMenu(menu, form_.listGrid()->viewport()->mapToGlobal(at), form_.listGrid());
    // The numbers are the results of execPopupMenu for the menu built by itemmenu, so they must be
    // changed together with that menu's entries.
    static const std::map<int, const char*> buttons = {{1, "bearbeiten"}, {2, "verschieben"}, {3, "kopieren"}, {5, "löschen"}, {7, "drucken"}};
    if (const auto it = buttons.find(chosen); it != buttons.end())
        pressToolButton(QString::fromUtf8(it->second));
    else if (chosen == 8 && area_.typeCode() != 1996)
        frame::basemsgbox(QStringLiteral("Diese Funktion ist nur im Vertriebsinnendienst möglich"), 0, QStringLiteral("mivo"));
}

void ListGridInput::splitMoved() {
    // The splitter comes from sender(), so this works only as a slot of splitterMoved; a direct
    // call finds null and returns.
    auto* split = qobject_cast<QSplitter*>(sender());
    if (!split || split->count() < 2)
        return;
    const QList<int> sizes = split->sizes();
    // The share is that of the first pane: sizes of 300 and 100 are passed as 300 out of 400.
    savesetting(QStringLiteral("height_percent"), lists::heightPercentText(sizes.value(0), sizes.value(0) + sizes.value(1)),
                QStringLiteral("grid%1\\size").arg(form_.nstatus()));
}

// Writes the vCards of the ticked rows to a temporary folder first, because the drag hands over
// file URLs and the target reads the files itself.
void ListGridInput::dragAddresses() {
    lists::ResultTableModel* model = area_.model();
    if (!model || model->ticked().empty())
        return;
    const QString folder = QDir::temp().filePath(QStringLiteral("mivo-vcards"));
    const QStringList files = lists::writeAddressVcards(form_.database(), model->ticked(), folder);
    if (files.isEmpty())
        return;
    // Created only after the checks above, so no early return leaves it without an owner;
    // setMimeData then gives it to the drag.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data->setUrls(urls);
    auto* drag = new QDrag(form_.listGrid());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

// Returning true consumes an event; whatever is not handled goes on to the base class, so the
// table's own selection and scrolling keep working.
bool ListGridInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.listGrid()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key is consumed even if nothing could be opened, so the table doesn't also
                // act on it.
                openCurrent();
                return true;
            }
            if (key == Qt::Key_Delete) {
                pressToolButton(QStringLiteral("löschen"));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Remembers where a left press began but lets the event pass, since the table still needs
        // it to change the current row.
        pressed_ = e->button() == Qt::LeftButton;
        pressAt_ = e->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint d = e->position().toPoint() - pressAt_;
        const QModelIndex current = form_.listGrid()->currentIndex();
        // A drag starts only on an address list and after more than 4 pixels on one axis: a move
        // by 5 and 0 starts it, one by 4 and 4 does not. This keeps a slightly shaky click a
        // click.
        if (pressed_ && (e->buttons() & Qt::LeftButton) && area_.typeCode() == 1 && (std::abs(d.x()) > 4 || std::abs(d.y()) > 4) &&
            area_.model() && area_.rows() && current.isValid() && area_.rows()->idColumn() >= 0) {
            const std::vector<qint64> ticked = area_.model()->ticked();
            // The current row must be ticked, yet the drag then takes all ticked rows, not just
            // this one.
            if (std::find(ticked.begin(), ticked.end(), area_.rows()->id(current.row())) != ticked.end()) {
                // Cleared before the drag, because exec runs until the drop and the viewport may
                // never see the button release; a stale flag would start another drag.
                pressed_ = false;
                dragAddresses();
                return true;
            }
        }
        break;
    }
    case QEvent::DragEnter:
    // Both the enter and the move event derive from QDropEvent, so one cast serves both.
    case QEvent::DragMove: {
        // Address lists take any file list, so that a file of another kind is named on the drop.
        auto* e = static_cast<QDropEvent*>(event);
        // A drag from another program has no source object. One started in this program has, so
        // vCards dragged out of the grid are not taken back as an import.
        if (area_.typeCode() == 1 && !localFiles(e->mimeData()).isEmpty() && e->source() == nullptr) {
            e->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList files = localFiles(e->mimeData());
        // The same conditions as for entering the grid. Other drops go to the table's own
        // handling.
        if (area_.typeCode() == 1 && !files.isEmpty() && e->source() == nullptr) {
            e->acceptProposedAction();
            dropFilesOntoList(area_.typeCode(), area_.folderId(), files);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace mivo::navigator
