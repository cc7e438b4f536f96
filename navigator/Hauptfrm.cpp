/*
 * Builds the navigator's windows and passes control between them: a main window made of a group
 * bar, folder trees, list area and toolbar, and a modal picker that reuses the same inner form.
 * Choosing a group or node leads to listNode, the listing is announced through the listed signal,
 * and the main window answers it by recomputing the toolbar. RefreshState and the flags in the
 * application context are shared by these steps, so they are set before a refresh is called.
 * Cursors belong to the form's session, so models and windows reading them must be detached before
 * the session is replaced. Both outer windows copy the navigation context when they are built and
 * put it back when destroyed.
 */
#include "navigator/Hauptfrm.h"

#include "masters/AnrufEingang.h"
#include "navigator/ToolbarMembers.h"
#include "schema/Fields.h"
#include "navigator/Bildschirmfoto.h"
#include "navigator/DetailArea.h"
#include "navigator/EntryRunWindow.h"
#include "navigator/NodeCopy.h"
#include "navigator/ListArea.h"
#include "navigator/TreeHeaderButtons.h"
#include "navigator/BusinessUnitBox.h"
#include "navigator/ToolbarWidgets.h"
#include "navigator/services/EntryToolbar.h"

#include "navigator/FolderTree.h"
#include "navigator/MainTimers.h"
#include "navigator/OptionBoxRow.h"
#include "navigator/SearchOptions.h"
#include "navigator/SuchenDialog.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/UserFilter.h"

#include "frame/nav/EntryForms.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/CloseWindows.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/login/BootLog.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/ListCursor.h"
#include "platform/os/KeyboardState.h"
#include "platform/os/Workstation.h"
#include "ui/base/BaseLabelAdr.h"
#include "ui/base/ListTableModel.h"
#include "navigator/lists/ResultTableModel.h"
#include "navigator/services/FirmLogo.h"
#include "navigator/services/ListCommands.h"
#include "navigator/services/FreifelderButton.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/NodeTag.h"
#include "navigator/services/ToolButtons.h"
#include "navigator/services/NavSettings.h"
#include "navigator/services/OpenWindows.h"
#include "navigator/services/OptionBoxClick.h"
#include "navigator/services/Picker.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/services/StartForm.h"
#include "navigator/services/StartupNotices.h"
#include "frame/nav/Subsystems.h"
#include "frame/nav/EntryForms.h"

#include <QApplication>
#include <algorithm>
#include <set>
#include <QAbstractProxyModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QToolButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QSplitter>
#include <QStackedLayout>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace F = mivo::fields;

namespace mivo::navigator {
namespace {
// StdToolbar2 fixes its height at kNavToolbarHeight, while Refresh puts the buttons at the top and
// the status line directly under them. If these constants drifted apart, the status line would be
// cut off or leave a gap, so the build stops instead.
static_assert(ToolbarModel::kButtonHeight + ToolbarModel::kStatusHeight == kNavToolbarHeight);

// The model of kind Model behind a grid (directly or behind its sort proxy); null when it shows
// another or none.
template <class Model>
Model* shownModel(QTableView* grid) {
    // A grid without a model yields null here, and both casts pass null through, so callers need
    // only test the result. A model of the other kind gives null as well, which is how callers
    // tell the two list types apart.
    QAbstractItemModel* model = grid->model();
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<Model*>(model);
}

// The paging list behind a grid; the list builder's result behind a grid.
ui::ListTableModel* listModelOf(QTableView* grid) { return shownModel<ui::ListTableModel>(grid); }
lists::ResultTableModel* resultModelOf(QTableView* grid) { return shownModel<lists::ResultTableModel>(grid); }

// User number 1 sees each group without a rights lookup, because the test short-circuits. For
// other users, right 8 on the row's key decides.
bool mayMaySee(const QString& key) { return frame::appContext().user.nuserlogin == 1 || frame::berechtigung(key, 8); }
}  // namespace

// The build order matters: wireSearch connects the search box and the picker buttons, and
// treerefresh needs the tree from buildListArea. A picker loads its single tree here. The main
// window only gets its group buttons, and its tree is filled when the owner calls selectGroup.
MainForm::MainForm(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* parent)
    : QWidget(parent), db_(db), session_(std::make_unique<db::DataSession>(db)), registry_(registry), nstatus_(nstatus) {
    frame::attachStandardHooks(*session_, frame::appContext().user.nuserlogin);
    // The main window's list is the one dialogs read; a picker's list is not.
    if (nstatus_ == 0) {
        // The callbacks dereference session_ when they are called, not now, so they still reach
        // the right session after rebuild has replaced it. They capture this, which is why the
        // destructor has to withdraw them.
        setHauptliste(this, [this] { return ListArea::of(*this).resultCursor(*session_); });
        setListenKopie(this, [this](db::DataSession& s) { return ListArea::of(*this).listenKopie(s); });
    }
    setObjectName(QStringLiteral("haupt"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildGroupColumn(*outer);
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(4, 4, 4, 4);
    buildHeaderRow(*right, *column);
    buildSearchRow(*right, *column);
    buildListArea(*right, *column);
    buildPickerButtons(*column);
    outer->addWidget(right, 1);

    wireSearch();
    // Text that is not a number becomes 0 through toInt; the fallback 4 applies only when no value
    // is stored.
    kalview_ = getsetting(QStringLiteral("kalender"), QStringLiteral("4")).toString().trimmed().toInt();
    if (nstatus_ == 0) {
        buildGroupBar();
    } else {
        groupBar_->hide();
        groupToggle_->hide();
        // findType may return null for an unknown picker type; the caption is then left empty
        // rather than the picker failing.
        const nav::MenuBaumRow* row = findType(registry_, nstatus_);
        header_->setText(row ? row->text : QString());
        treerefresh(false);
    }
}

// Both registrations hold callbacks with this pointer and must not outlive the form. A picker
// makes the same calls although it registered nothing, which is why the owner is passed along.
MainForm::~MainForm() {
    clearHauptliste(this);
    clearListenKopie(this);
}

// The group bar and the toggle beside it that narrows it to its pictures.
void MainForm::buildGroupColumn(QHBoxLayout& outer) {
    groupBar_ = new QWidget(this);
    groupBar_->setObjectName(QStringLiteral("hauptgruppen"));
    groupBar_->setFixedWidth(kNavGroupBarWidth);
    groupBar_->setAutoFillBackground(true);
    groupBar_->setStyleSheet(QStringLiteral("#hauptgruppen { background: rgb(171,179,219); }"));
    groupLayout_ = new QVBoxLayout(groupBar_);
    groupLayout_->setContentsMargins(0, 0, 0, 0);
    groupLayout_->setSpacing(1);
    // Exclusive means that a click on the chosen group cannot uncheck it, so one group stays
    // selected once selectGroup has run.
    groups_ = new QButtonGroup(this);
    groups_->setExclusive(true);
    outer.addWidget(groupBar_);
    // Beside the group bar: narrows it to its pictures and widens it again, kept per workstation.
    groupToggle_ = new QToolButton(this);
    groupToggle_->setObjectName(QStringLiteral("Check2"));
    groupToggle_->setCheckable(true);
    groupToggle_->setFixedWidth(8);
    groupToggle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    groupToggle_->setCursor(Qt::SizeHorCursor);
    groupToggle_->setFocusPolicy(Qt::NoFocus);
    outer.addWidget(groupToggle_);
    // Anything but a stored "0" counts as expanded, including a missing or odd value.
    setGroupBarExpanded(getsetting(QStringLiteral("hauptgruppen"), QStringLiteral("1")).toString().trimmed() != QLatin1String("0"));
    // The handler is tied to clicked and not to toggled, because setGroupBarExpanded calls
    // setChecked itself and would otherwise run it again. The current width decides the direction:
    // when the signal arrives the check state has already flipped, but the width is still the old
    // one.
    connect(groupToggle_, &QToolButton::clicked, this, [this] {
        const bool expand = groupBar_->width() < kNavGroupBarWidth;
        setGroupBarExpanded(expand);
        savesetting(QStringLiteral("hauptgruppen"), expand ? QStringLiteral("1") : QStringLiteral("0"));
        Resize();
        aktualisieren();
    });
}

// The folder caption with the tree's buttons and the business-unit box.
void MainForm::buildHeaderRow(QWidget& right, QVBoxLayout& column) {
    header_ = new QLabel(&right);
    header_->setObjectName(QStringLiteral("kat"));
    QFont bold = header_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    header_->setFont(bold);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(header_);
    headerRow->addWidget(new TreeHeaderButtons(*this, &right));
    headerRow->addWidget(new BusinessUnitBox(*this, &right));
    headerRow->addStretch(1);
    column.addLayout(headerRow);
}

// The search box and the boxes the list builder shows per list: number, user, period, options.
void MainForm::buildSearchRow(QWidget& right, QVBoxLayout& column) {
    auto* searchRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Suchen:"), &right);
    label->setObjectName(QStringLiteral("lblsuchen"));
    search_ = new QLineEdit(&right);
    search_->setObjectName(QStringLiteral("suchen"));
    search_->setMinimumWidth(220);
    // The form's eventFilter handles Enter, the pending search and Ctrl+A for this box; without
    // the filter these keys would get the line edit's own behaviour.
    search_->installEventFilter(this);
    searchRow->addWidget(label);
    searchRow->addWidget(search_);
    searchOptions_ = new SearchOptions(&right, this);
    searchRow->addWidget(searchOptions_->toggle());
    lblNumber_ = new QLabel(QStringLiteral("Artikel-Nr.:"), &right);
    lblNumber_->setObjectName(QStringLiteral("lblNumber"));
    lblNumber_->hide();
    txtNumber_ = new QLineEdit(&right);
    txtNumber_->setObjectName(QStringLiteral("txtNumber"));
    txtNumber_->setMaximumWidth(160);
    txtNumber_->hide();
    connect(txtNumber_, &QLineEdit::returnPressed, this, [this] {
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), true);
    });
    searchRow->addWidget(lblNumber_);
    searchRow->addWidget(txtNumber_);
    userFilter_ = new UserFilter(db_, &right);
    userFilter_->hide();
    // noactivate is reset before the refresh, as pickerNew and refreshall do too, so that a value
    // left from an earlier action does not carry over into this one.
    userFilter_->relist = [this] {
        refresh_.noactivate = false;
        aktualisieren();
    };
    searchRow->addWidget(userFilter_);
    positionFilter_ = new QComboBox(&right);
    positionFilter_->setObjectName(QStringLiteral("filterpos"));
    positionFilter_->addItems({QStringLiteral("alle Positionen"), QStringLiteral("nur interne Positionen"),
                               QStringLiteral("keine internen Positionen")});
    // The setting is stored from 1 to 3 while the combo box counts from 0. A stored 2 selects
    // index 1, a stored 9 is clamped to 3 and selects index 2, and unreadable text becomes 0, then
    // 1, and selects index 0. This runs before the connect below, so restoring the choice neither
    // writes the setting nor refreshes the detail grid.
    positionFilter_->setCurrentIndex(std::clamp(getsetting(QStringLiteral("hauptforminternepos"), QStringLiteral("1")).toString().trimmed().toInt(), 1, 3) - 1);
    positionFilter_->hide();
    connect(positionFilter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        savesetting(QStringLiteral("hauptforminternepos"), QString::number(index + 1));
        ListArea::of(*this).detail().refresh();
    });
    searchRow->addWidget(positionFilter_);
    periodBox_ = new PeriodBox(&right);
    periodBox_->leaveYear = [this](bool lclick) { leaveYearBox(lclick); };
    // The day, year and week are all written before listNode runs, so the listing works on one
    // consistent period. With no current node the period is still stored and applies to the next
    // listing.
    periodBox_->dateChosen = [this](QDate d) {
        frame::appContext().refresh.labfrageneu = true;
        period_.akt_datum = d;
        period_.akt_jahr = d.year();
        period_.akt_kw = d.weekNumber();
        periodBox_->jahr()->setText(QString::number(d.year()));
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), false);
    };
    periodBox_->attachmentsToggled = [this](bool) {
        frame::appContext().refresh.laktualisieren = true;
        frame::appContext().refresh.labfrageneu = true;
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), false);
    };
    searchRow->addWidget(periodBox_);
    optionBoxRow_ = new OptionBoxRow(&right);
    // optionBoxClicked is given the type of the present list and the shared refresh flags, and
    // must run before listNode so that the new listing sees what the click changed.
    optionBoxRow_->clicked = [this](int box, bool on) {
        optionBoxClicked(box, refresh_.akt_typ, on, frame::appContext().refresh);
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), false);
    };
    searchRow->addWidget(optionBoxRow_);
    searchRow->addStretch(1);
    column.addLayout(searchRow);
}

// The list with its sums and letter bar, the detail grid under it and the tree beside them.
void MainForm::buildListArea(QWidget& right, QVBoxLayout& column) {
    // The nesting is a horizontal splitter with the tree on the left and a vertical splitter on
    // the right, which holds the list block above the detail grid. Widgets created with a splitter
    // as parent join it by themselves, so the order of creation is the order on screen.
    auto* split = new QSplitter(Qt::Horizontal, &right);
    split_ = split;
    auto* lists = new QSplitter(Qt::Vertical, split);
    lists_ = lists;
    auto* listArea = new QWidget(lists);
    auto* listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    list_ = new QTableView(listArea);
    list_->setObjectName(QStringLiteral("Grid1"));
    list_->hide();
    empty_ = new QLabel(listArea);
    empty_->setObjectName(QStringLiteral("bild"));
    empty_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    empty_->setWordWrap(true);
    empty_->setMargin(12);
    empty_->setMaximumWidth(1920);
    // The sum labels share the list's width in one row directly under it.
    sumRow_ = new QWidget(listArea);
    auto* sumLayout = new QHBoxLayout(sumRow_);
    sumLayout->setContentsMargins(0, 1, 0, 1);
    sumLayout->setSpacing(0);
    for (int i = 1; i <= 10; ++i) {
        auto* b = new QPushButton(sumRow_);
        b->setObjectName(QStringLiteral("sum%1").arg(i));
        // The height comes from the same default that the layout calculation starts from, so the
        // buttons match the room reserved for them.
        b->setFixedHeight(NavLayoutInput{}.sumHeight);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a caption is never cut
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
        b->hide();
        // Equal stretch shares the width among the visible buttons only; hidden ones take no room.
        // Position i - 1 in sums_ is the button named sum followed by i.
        sumLayout->addWidget(b, 1);
        sums_.push_back(b);
    }
    sumRow_->hide();
    // The address list's letter filter; the list builder shows it.
    letterBar_ = new ui::BaseLabelAdrBar(listArea);
    letterBar_->setObjectName(QStringLiteral("adressfilter"));
    letterBar_->hide();
    // Returns the number of rows found for the chosen letter, or -1 when there is no current node
    // or the listing left no open result. Zero therefore means a list that ran and found nothing,
    // which the caller can tell apart from no list at all.
    letterBar_->gridrefresh = [this] {
        if (!tree_ || !tree_->currentItem())
            return -1;
        frame::appContext().refresh.labfrageneu = true;
        listNode(tree_->currentItem(), false);
        return refresh_.curergOpen ? refresh_.curergRows : -1;
    };
    // The drawing area of the views shown in place of the list (time plan, board, calendars, pages).
    viewArea_ = new QWidget(listArea);
    viewArea_->setObjectName(QStringLiteral("container1"));
    // showView casts this layout statically to QStackedLayout, so a different layout type here
    // must be matched there.
    viewArea_->setLayout(new QStackedLayout);
    viewArea_->hide();
    listLayout->addWidget(list_);
    listLayout->addWidget(viewArea_, 1);
    listLayout->addWidget(letterBar_);
    listLayout->addWidget(sumRow_);
    listLayout->addWidget(empty_, 1);
    detail_ = new QTableView(lists);
    detail_->setObjectName(QStringLiteral("grid2"));
    detail_->hide();
    // The trees go in front of the lists (makeTree); the picker's one is made now.
    tree_ = makeTree();
    tree_->setObjectName(QStringLiteral("tree1"));
    // The list is only a source of drags. The counterpart is FolderTree, which takes drops from
    // the widget set as its dropSource.
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    // Index 1 is the splitter with the lists, because a tree now stands in front of it; before
    // makeTree it would have been index 0. Qt keeps the factor in the widget's own size policy, so
    // it stays with the lists when more trees are inserted later.
    split->setStretchFactor(1, 1);
    column.addWidget(split, 1);
}

// The picker's buttons, placed by Resize() where the layout puts them.
void MainForm::buildPickerButtons(QVBoxLayout& column) {
    // The picker's buttons are placed by Resize() where the layout puts them; the column only
    // keeps their band free.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("Abbrechen"));
    auto* neu = new QPushButton(QStringLiteral("Neu"), this);
    neu->setObjectName(QStringLiteral("neu"));
    auto* edit = new QPushButton(QStringLiteral("Bearbeiten"), this);
    edit->setObjectName(QStringLiteral("bearbeiten"));
    auto* copy = new QPushButton(QStringLiteral("Kopieren"), this);
    copy->setObjectName(QStringLiteral("kopieren"));
    // The order must match the rectangles in NavLayout::pickerButtons, since Resize pairs the two
    // by index: OK, Abbrechen, Neu, Bearbeiten, Kopieren.
    pickerButtons_ = {ok_, cancel_, neu, edit, copy};
    for (QPushButton* b : pickerButtons_)
        b->setVisible(nstatus_ != 0);
    // Neu, Bearbeiten and Kopieren follow the list builder's button routine; with no list they
    // stay disabled.
    for (QPushButton* b : {neu, edit, copy})
        b->setEnabled(false);
    if (nstatus_ != 0) {
        // The buttons are children of the form and not of this column, so without the spacing the
        // list would extend underneath them. The extra 20 pixels leave a margin around the
        // buttons.
        column.addSpacing(NavLayoutInput{}.okHeight + 20);
        // A picker without a fitting entry lets the user make one on the spot.
        connect(this, &MainForm::listed, neu, [this, neu](QTreeWidgetItem* item) { neu->setEnabled(pickerMayCreate(item)); });
        connect(neu, &QPushButton::clicked, this, &MainForm::pickerNew);
    }
}

// Decides whether Neu is usable on a node by asking the toolbar's button routine in picker mode.
// The list must not be withdrawn, the routine must allow a new entry, and the registry row must
// name a form. A node whose row has a blank formular therefore gives false even for a user with
// full rights.
bool MainForm::pickerMayCreate(QTreeWidgetItem* item) const {
    if (!item)
        return false;
    const NodeTag tag = NodeTag::parse(FolderTree::tagOf(item));
    const nav::MenuBaumRow* row = registryRowOf(registry_, tag.typeCode, FolderTree::keyOf(item));
    const QString rightsKey = rightsKeyOf(row, FolderTree::keyOf(item));
    ToolButtonsInput in;
    in.typeCode = tag.typeCode;
    in.picker = true;
    in.hasEntryForm = row && !row->formular.trimmed().isEmpty();
    // A failed rights lookup counts as a missing right, so the button is disabled instead of an
    // exception leaving the signal handler.
    in.right = [rightsKey](int n) {
        try {
            return frame::berechtigung(rightsKey, n);
        } catch (const std::exception&) {
            return false;
        }
    };
    const ToolButtons buttons = toolbuttons(in);
    return !buttons.withdrawn && buttons.windowNewEnabled && in.hasEntryForm;
}

// Creates an entry from within the picker and lists again so that it can be taken with OK. The
// permission is tested once more because the button's state dates from the last listing and the
// current node may have changed since; a null item is refused by the same test.
void MainForm::pickerNew() {
    QTreeWidgetItem* item = tree_ ? tree_->currentItem() : nullptr;
    if (!pickerMayCreate(item))
        return;
    const NodeTag tag = NodeTag::parse(FolderTree::tagOf(item));
    const QString key = FolderTree::keyOf(item);
    StartFormContext ctx;
    ctx.db = &db_;
    ctx.registry = &registry_;
    ctx.akt_typ = tag.typeCode;
    // Rights are checked under the registry row's key, which can differ from the node's own key.
    // Both are therefore passed on, this one as akt_key and the other as nodeKey.
    ctx.akt_key = rightsKeyOf(registryRowOf(registry_, tag.typeCode, key), key);
    ctx.nodeKey = key;
    ctx.akt_kat = tag.folderId;
    ctx.nuser = frame::appContext().user.nuserlogin;
    ctx.mainWindow = false;
    ctx.berechtigung = [](const QString& k, int n) {
        try {
            return frame::berechtigung(k, n);
        } catch (const std::exception&) {
            return false;
        }
    };
    ctx.akt_datum = period_.akt_datum;
    // A folder's default document: the new entry is its copy in this folder, opened in its form
    // over the picker as a new entry would be.
    ctx.copyDefaultDocument = [this, item, opener = ctx](qint64 source) mutable -> qint64 {
        // The capture copied ctx before this callback was assigned to it, so the inner startform
        // gets a context without copyDefaultDocument and cannot start another default copy from
        // here. A zero result tells the caller that nothing was copied.
        entries::CopyRequest r = nodeCopyRequest(item, registry_, {source}, false, true);
        EntryRunWindow run(QStringLiteral("Einträge kopieren"), this);
        r.progress = run.progress();
        const entries::CopyOutcome out = entries::eintragKopieren(db_, r, frame::appContext().user.nuserlogin);
        if (out.copies.empty())
            return 0;
        if (out.openForm != 0)
            startform(opener, out.openForm, true);
        // Set after the form has been run, so that the navigation state ends on the new copy. If
        // several copies were made, the last one counts, and it is also the value returned.
        frame::appContext().nav.akt_nid = out.copies.back();
        return out.copies.back();
    };
    startform(ctx, 0, true);
    // The list again, on the entry the form saved as new, so that OK takes it.
    refresh_.noactivate = false;
    // The flag must be up before gridrefresh, which is handed the same flags and does the listing.
    frame::appContext().refresh.lneuereintrag = true;
    gridrefresh();
}

// OK and Abbrechen of the picker, and the search that lists two seconds after the last key.
void MainForm::wireSearch() {
    connect(ok_, &QPushButton::clicked, this, &MainForm::picked);
    connect(cancel_, &QPushButton::clicked, this, &MainForm::cancelled);
    // Each key press restarts the single-shot timer. Keys at 0, 0.5 and 1 second therefore cause
    // one listing at 3 seconds and not three.
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(2000);
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), true);
    });
    // textEdited reports typing only, so the clear() in selectGroup neither starts a search nor
    // overwrites the stored text.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        searchTimer_->start();
        // The list type is the third field of the node tag, so a tag such as "a;b;12" stores the
        // text under grid12. An empty or unreadable field gives 0 and the name grid0. The text is
        // saved with each edit and does not wait for the timer.
        const int type = refresh_.nodeTag.section(QLatin1Char(';'), 2, 2).trimmed().toInt();
        frame::savesetting(QStringLiteral("grid%1").arg(type), text, QStringLiteral("suchen"));
    });
}

// Starts over with a new session and registry, keeping the form itself. The order is fixed: models
// off the grids, session replaced, refresh state reset, trees and group buttons dropped and made
// anew. In the main window no group is selected afterwards, so the caller must follow with
// selectGroup.
void MainForm::rebuild(const std::vector<nav::MenuBaumRow>& registry) {
    // Nothing may still show rows of the old session's cursors when it goes.
    list_->setModel(nullptr);
    detail_->setModel(nullptr);
    // The new session has no hooks of its own, so they are attached again as in the constructor.
    // Assigning the pointer destroys the old session together with its cursors.
    session_ = std::make_unique<db::DataSession>(db_);
    frame::attachStandardHooks(*session_, frame::appContext().user.nuserlogin);
    registry_ = registry;
    // The list went with the old session.
    refresh_.akt_tabelle.clear();
    // These fields describe the open result. Left as they were, they would report rows that no
    // longer exist, for example to toolbuttons, which reads curergOpen and curergRows.
    refresh_.gridHasSource = false;
    refresh_.curergOpen = false;
    refresh_.curergRows = 0;
    refresh_.nodeTag.clear();
    // The folders and rights may have changed: every group's tree is built again when shown.
    for (auto& [group, tree] : trees_)
        if (tree != tree_)
            tree->deleteLater();
    // The map is keyed by the position of the group button, and positions can shift when the
    // rights or the registry change. The tree on display was spared above because tree_ must stay
    // valid until selectGroup puts another in its place.
    trees_.clear();
    emit rebuilt();
    if (nstatus_ != 0) {
        treerefresh(false);
        return;
    }
    // Empties the layout from the front. The closing stretch has no widget, which the cast and the
    // delete both tolerate. The buttons are deleted at once, so rebuild must not be called from a
    // group button's own click handler.
    while (QLayoutItem* item = groupLayout_->takeAt(0)) {
        if (auto* b = qobject_cast<QAbstractButton*>(item->widget()))
            groups_->removeButton(b);
        delete item->widget();
        delete item;
    }
    // The caption is lost here; refreshall therefore fetches the selected group before it calls
    // rebuild and selects it again afterwards.
    groupCaption_.clear();
    buildGroupBar();
}

// Takes over the restriction given by the opener of a picker. An empty one leaves the form as it
// is, a valid one is just kept in extfilter_, and an invalid one empties the form and shows the
// reason.
void MainForm::setSearchArgument(const QString& csuch) {
    const SearchArgument arg = parseSearchArgument(csuch);
    extfilter_ = arg.extfilter;
    if (extfilter_.isEmpty())
        return;
    QString error;
    if (checkExtFilter(extfilter_, &error))
        return;
    // A broken restriction must never widen to the whole table: no folder, no list.
    listsNothing_ = true;
    for (auto& [group, tree] : trees_)
        tree->clear();
    // Cleared separately because a picker's tree is not in trees_, which only selectGroup fills.
    tree_->clear();
    empty_->setText(QString());
    refresh_.nodeTag.clear();
    frame::basemsgbox(error, frame::ButtonsOk + frame::IconExclamation, QStringLiteral("Auswahl"));
}

// Makes one button for each top-level registry row the user may see, then adds Favoriten without a
// rights test, so the bar holds at least one button. Only shown rows are counted: with three of
// five visible the names run from oitem0 to oitem2 and Favoriten becomes oitem3.
void MainForm::buildGroupBar() {
    int j = 0;
    for (const nav::MenuBaumRow& row : registry_) {
        if (!row.parent.isEmpty() || !mayMaySee(row.key))
            continue;
        auto* b = new QPushButton(row.text, groupBar_);
        b->setObjectName(QStringLiteral("oitem%1").arg(j++));
        b->setCheckable(true);
        b->setFixedHeight(24);
        groups_->addButton(b);
        groupLayout_->addWidget(b);
        // The caption is captured by value, since row refers into registry_, whose contents
        // rebuild replaces.
        connect(b, &QPushButton::clicked, this, [this, caption = row.text] { selectGroup(caption); });
    }
    auto* fav = new QPushButton(QStringLiteral("Favoriten"), groupBar_);
    fav->setObjectName(QStringLiteral("oitem%1").arg(j));
    fav->setCheckable(true);
    fav->setFixedHeight(24);
    groups_->addButton(fav);
    groupLayout_->addWidget(fav);
    connect(fav, &QPushButton::clicked, this, [this] { selectGroup(QStringLiteral("Favoriten")); });
    groupLayout_->addStretch(1);
}

// Switches to the group with this caption. Captions are compared without surrounding blanks, and
// if two buttons share one, the later wins. An unknown caption, such as a stored group the user no
// longer sees, falls back to the first button.
void MainForm::selectGroup(const QString& caption) {
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : groups_->buttons())
        if (b->text().trimmed() == caption.trimmed())
            chosen = b;
    if (!chosen && !groups_->buttons().isEmpty())
        chosen = groups_->buttons().first();
    if (!chosen)
        return;
    chosen->setChecked(true);
    groupCaption_ = chosen->text();
    // Counted from 1 in button order, so the third button is group 3. This number is the key into
    // trees_ and holds only as long as the buttons are not rebuilt.
    groupNumber_ = int(groups_->buttons().indexOf(chosen)) + 1;
    header_->setText(groupCaption_);
    search_->clear();
    // A search still waiting from the previous group would otherwise fire on the new group's
    // current node.
    searchTimer_->stop();
    // The flag spans the whole switch and is lowered after treerefresh. A new early return between
    // the two places would have to lower it as well.
    lnodef_ = true;
    // The stock group may recompute the order quantities first, when that routine exists.
    if (groupKey() == QLatin1String("LAG") && nav::hasSubsystem(QStringLiteral("auftragsbestand")) &&
        frame::basemsgbox(QStringLiteral("Möchten Sie die Auftragsbestände der Artikel aktualisieren ?"),
                          frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Aktualisieren")) == frame::ResultYes) {
        QVariantMap answer;
        nav::runSubsystem(QStringLiteral("auftragsbestand"), {}, answer);
    }
    savesetting(QStringLiteral("baum"), groupCaption_);
    // One tree per group: a group shown before keeps its tree as it was left.
    const bool exists = trees_.count(groupNumber_) > 0;
    FolderTree* tree = exists ? trees_.at(groupNumber_) : makeTree();
    // Whether the group already had a tree was determined before this assignment, which creates
    // the map entry; asked afterwards, the answer would be yes each time. treerefresh needs the
    // earlier answer.
    trees_[groupNumber_] = tree;
    // The replaced tree is only hidden, so it keeps its nodes and state for the next visit. On the
    // first selection this also puts away the tree made in buildListArea.
    if (tree != tree_) {
        if (tree_)
            tree_->hide();
        tree->show();
        tree_ = tree;
    }
    treerefresh(exists);
    lnodef_ = false;
}

// Takes a snapshot of the widgets for the layout calculation. It asks isHidden and not isVisible,
// because isVisible is false for all children until the window is on screen, and Auswahl calls
// this before it is shown.
NavLayoutInput MainForm::layoutInput() const {
    NavLayoutInput in;
    in.nstatus = nstatus_;
    in.pickerConverted = true;  // the picker dialog converts itself when it is built
    in.window = size();
    // In the main window the frame includes the toolbar, so the parent's size is used, or without
    // a parent the form's own size plus the toolbar height. A picker has no toolbar and its frame
    // is its own size.
    in.frame = nstatus_ == 0 && parentWidget() ? parentWidget()->size() : size() + QSize(0, nstatus_ == 0 ? kNavToolbarHeight : 0);
    in.groupBarVisible = !groupBar_->isHidden();
    in.groupBarCollapsed = groupBar_->width() < kNavGroupBarWidth;
    const ui::ListTableModel* model = listModelOf(list_);
    const lists::ResultTableModel* result = resultModelOf(list_);
    // An open list is recognised by its model, of either kind. A grid whose model was removed, as
    // toolbuttons does for a withdrawn list, therefore counts as closed.
    in.curergOpen = model != nullptr || result != nullptr;
    in.hasRows = (model && model->rowCount() > 0) || (result && result->rowCount() > 0);
    in.akt_typ = refresh_.nodeTag.section(QLatin1Char(';'), 2, 2).toInt();
    in.detailVisible = !detail_->isHidden();
    in.heightPercent = heightPercentSetting(nstatus_);
    in.treeWidth = tree_->width();
    in.headerHeight = header_->height();
    in.folderHeaderHeight = 0;
    in.searchVisible.insert(QStringLiteral("suchen"), !search_->isHidden());
    in.searchVisible.insert(QStringLiteral("txtNumber"), !txtNumber_->isHidden());
    in.numberSearch = !txtNumber_->isHidden();
    in.sumButtons = int(std::count_if(sums_.begin(), sums_.end(), [](QPushButton* b) { return !b->isHidden(); }));
    return in;
}

// Applies the calculated layout to the widgets and returns it. Call it after anything that changes
// what is shown, such as the model, the sum buttons or the view. When the calculation reports
// stopped, the widgets are left untouched.
NavLayout MainForm::Resize() {
    const NavLayoutInput in = layoutInput();
    const NavLayout out = layoutNavigator(in);
    if (out.stopped)
        return out;
    // An empty list hides the detail grid; the list builder shows it again with the next rows.
    if (out.pickerButtonsVisible)
        for (std::size_t i = 0; i < pickerButtons_.size() && i < out.pickerButtons.size(); ++i) {
            // The buttons lie outside any layout, so they must be lifted above their siblings and
            // positioned by hand.
            pickerButtons_[i]->raise();
            pickerButtons_[i]->setGeometry(out.pickerButtons[i]);
        }
    // A shown view takes precedence over the list, its sums and the empty label. The detail grid
    // still follows the calculated layout.
    const bool view = viewShown_ != nullptr;
    list_->setVisible(out.listVisible && !view);
    viewArea_->setVisible(view);
    sumRow_->setVisible(out.listVisible && in.sumButtons > 0 && !view);
    empty_->setVisible(out.emptyShown && !view);
    detail_->setVisible(out.detailVisible);
    if (out.detailVisible && out.hsplitVisible) {
        // The splitter scales these to its own height, which keeps the share.
        const int listBlock = out.hsplit.top() - out.list.top();
        // The upper part is measured down to the divider and so includes the rows under the list.
        // With the list at 40, the divider at 440 and a detail height of 200, the sizes are 400
        // and 200, and a splitter 900 pixels high shows about 600 and 300.
        lists_->setSizes({listBlock, out.detail.height()});
    }
    return out;
}

// Shows a widget in place of the list, or the list again when given null. A view is added to the
// stack once and stays there for later calls. viewShown_ must be set before Resize, which reads it
// to decide the visibility.
void MainForm::showView(QWidget* view) {
    auto* stack = static_cast<QStackedLayout*>(viewArea_->layout());
    if (view) {
        if (stack->indexOf(view) < 0)
            stack->addWidget(view);
        stack->setCurrentWidget(view);
    }
    viewShown_ = view;
    Resize();
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Resize();
}

// Supplies the shared refresh routine with this form's actions; which of them run is decided there
// from the refresh state and the application's flags. The hooks are built anew for each call and
// capture this.
bool MainForm::aktualisieren() {
    RefreshHooks hooks;
    hooks.focusSearch = [this] { if (search_->isVisible()) search_->setFocus(); };
    // The tree is rebuilt without listing its node: the grid refresh right after lists it.
    hooks.treerefresh = [this] { treerefresh(true, true); };
    hooks.gridrefresh = [this] { gridrefresh(); };
    // An embedded form redraws by its own calls, never by a new list.
    refresh_.subformShown = ListArea::of(*this).embeddedForm() != nullptr;
    return navigator::aktualisieren(refresh_, frame::appContext().refresh, hooks).result;
}

// Lists the current node again, or the first top-level node if none is current. An empty tree
// yields null there and nothing is listed. The hook uses tree_ without a test and relies on
// hasTree for that.
void MainForm::gridrefresh() {
    GridRefreshHooks hooks;
    hooks.hasTree = [this] { return tree_ != nullptr; };
    hooks.listBuilder = [this] {
        QTreeWidgetItem* item = tree_->currentItem() ? tree_->currentItem() : tree_->topLevelItem(0);
        if (item)
            listNode(item, true);
    };
    navigator::gridrefresh(frame::appContext().refresh, refresh_.lnogridrefresh2, hooks);
}

// Tells whether the shown list has a tick column. A list builder result settles the question
// alone; the paging list is looked at only when there is none, and without either the answer is
// false.
bool MainForm::hasMarkColumn() const {
    if (const lists::ResultTableModel* result = resultModelOf(list_)) {
        for (const lists::ColumnSetup& c : result->columns())
            if (c.tick)
                return true;
        return false;
    }
    const ui::ListTableModel* model = listModelOf(list_);
    if (!model)
        return false;
    for (const ui::GridColumn& c : model->columns())
        if (c.tick)
            return true;
    return false;
}

bool MainForm::selectall() {
    SelectAllHooks hooks;
    hooks.hasMarkColumn = [this] { return hasMarkColumn(); };
    hooks.gridrefresh = [this] {
        // The two list kinds are renewed differently: a result comes back through a full listing
        // of the node, while the paging model can refresh itself.
        if (resultModelOf(list_))
            gridrefresh();
        else if (ui::ListTableModel* model = listModelOf(list_))
            model->refresh();
    };
    hooks.focusList = [this] { list_->setFocus(); };
    hooks.markAll = [this] {
        if (lists::ResultTableModel* result = resultModelOf(list_)) {
            std::vector<qint64> ids;
            for (int r = 0; r < result->rows().rowCount(); ++r)
                ids.push_back(result->rows().id(r));
            result->setTicked(ids);
            // The index is taken from the grid's own model, which may be the sort proxy; an index
            // of the result model behind it would not be valid for the view. The first row as
            // displayed becomes current.
            if (!ids.empty())
                list_->setCurrentIndex(list_->model()->index(0, 0));
            list_->viewport()->update();
            return;
        }
        ui::ListTableModel* model = listModelOf(list_);
        if (!model)
            return;
        db::ListCursor& list = model->list();
        // The paging list holds only the rows loaded so far. Without loading the rest, rowCount
        // would stop at the loaded part and the remaining rows would stay unmarked.
        list.fetchAll();
        for (int r = 0; r < list.rowCount(); ++r)
            list.setTicked(r, true);
        // With no rows the current row is set to -1, meaning none, because row 0 would not exist.
        list.setCurrentRow(list.rowCount() > 0 ? 0 : -1);
        model->refresh();
        list_->viewport()->update();
    };
    return navigator::selectall(refresh_, hooks);
}

// Swallowing the ShortcutOverride event keeps the line edit from claiming Ctrl+A, so the main
// window's shortcut fires. Without a tick column the event passes on and the box selects its own
// text.
bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+A marks the list's rows even from the search box, as long as there is a list to mark.
    if (watched == search_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll) && hasMarkColumn())
        return true;
    if (watched == search_ && event->type() == QEvent::FocusIn)
        searchTimer_->stop();  // entering the box drops a pending search
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Stopping the timer avoids a second listing of the same text. The key is then
            // consumed, so it does not travel up to the picker's dialog, where Enter would press
            // the default button.
            searchTimer_->stop();
            if (tree_ && tree_->currentItem())
                listNode(tree_->currentItem(), true);
            return true;
        }
        // Backspace and Left do nothing at the start of the box; the box stays in insert mode.
        if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left) && search_->cursorPosition() == 0 && !search_->hasSelectedText())
            return true;
        if (key->key() == Qt::Key_Insert)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the toolbar from two parallel lists: model_ holds the members with their state and
// position, widgets_ the matching controls. Commands and system events change the model or the
// labels, and Refresh carries the model over to the controls.
StdToolbar2::StdToolbar2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("basetoolbar1"));
    setFixedHeight(kNavToolbarHeight);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#basetoolbar1 { background: rgb(232,232,232); border-top: 1px solid rgb(160,160,160); }"));
    buttons_ = new QWidget(this);
    auto* line = new QWidget(this);
    statusLine_ = line;
    line->setObjectName(QStringLiteral("statusline"));
    auto* statusLayout = new QHBoxLayout(line);
    statusLayout->setContentsMargins(6, 2, 6, 2);
    auto label = [&](const char* name, const char* caption, int minWidth) {
        auto* l = new QLabel(QString::fromUtf8(caption), line);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(minWidth);
        statusLayout->addWidget(l);
        return l;
    };
    status_ = label("Label1", "Status", 400);
    statusLayout->setStretchFactor(status_, 1);
    num_ = label("numlock", "NUM", 40);
    caps_ = label("capslock", "CAPS", 40);
    ovr_ = label("einfg", "OVR", 40);
    time_ = label("time", "TIME", 50);
    user_ = label("User", "User", 80);
    mandant_ = label("Mandant", "Mandant", 80);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setFixedSize(model_.logoWidth, ToolbarModel::kButtonHeight);
    logo_->setScaledContents(false);
    logo_->hide();

    // The members: buttons that exist now; the commands come with the later toolbar parts.
    int tab = 1;
    // Adds a member to widgets_ and model_ together. Refresh and the overflow menu pair the two by
    // index, so an entry in only one of them would shift all later members onto the wrong control.
    auto add = [&](ToolbarMember m) {
        m.visible = m.separator;
        QWidget* w = nullptr;
        if (m.separator) {
            auto* f = new QFrame(buttons_);
            f->setFrameShape(QFrame::VLine);
            w = f;
        } else {
            w = makeToolbarWidget(m, buttons_);
            // An option group takes at least the room its captions need.
            if (qobject_cast<ToolbarOptionGroup*>(w))
                m.width = std::max(m.width, w->minimumSizeHint().width());
        }
        w->setObjectName(m.name);
        widgets_.push_back(w);
        // Moved last because the name and width are read from m above; an option group's width in
        // particular must be final before the model gets it.
        model_.add(std::move(m));
    };
    // A caption 60 pixels wide gives 78 and is raised to 90, while one of 100 pixels gives 118.
    // Separators are fixed at 8.
    auto member = [&](const char* name, const char* caption, bool separator = false) {
        ToolbarMember m;
        m.name = QString::fromUtf8(name);
        m.caption = QString::fromUtf8(caption);
        m.tabIndex = tab++;
        m.separator = separator;
        m.tag = separator ? QStringLiteral("visible") : QStringLiteral("dockbottom");
        // 90 pixels, wider where the caption needs it ("Preisanpassung", "Wiederherstellen").
        m.width = separator ? 8 : std::max(90, QFontMetrics(buttons_->font()).horizontalAdvance(m.caption) + 18);
        // Called after the defaults are filled in and before add, because add creates the control
        // from the finished member.
        completeEntryMember(m);
        add(std::move(m));
    };
    // The order of these calls sets the tab order and the shared index. The names are keys:
    // Hauptfrm looks up buttons such as "preis" or "drucken" by name to connect them, and a
    // renamed member would leave its button without a handler.
    member("kalender", "");
    member("neu", "Neu");
    member("bearbeiten", "Bearbeiten");
    member("neuepos2", "Neue Pos.");
    member("sep1", "", true);
    member("löschen", "Löschen");
    member("revision", "Revision");
    member("verschieben", "Verschieben");
    member("kopieren", "Kopieren");
    member("sep2", "", true);
    member("drucken", "Drucken");
    member("suchen", "Suchen");
    member("Basebutton8", "Abrufauftrag");
    member("Basebutton70", "Export CSV");
    member("Basebutton9", "Excel-Import");
    member("wareneingang", "Wareneingang");
    member("planung", "");
    member("uebertrag", "Überträge");
    member("Basebutton47", "Datev-Import");
    member("kalkulation", "Kalkulation");
    member("Basebutton35", "Datev-Import");
    member("datev", "Fibu-Übergabe");
    member("nachkalk", "Nachkalkulation");
    member("quotierung", "Quotierung");
    member("plan", "Wochenplanung");
    member("preis", "Preisanpassung");
    member("Basebutton17", "Bezahlt");
    member("umbuchung", "Umbuchung");
    member("Basebutton5", "Lagerbuchungen");
    member("Basebutton38", "Einkauf");
    member("preise", "Preise aktualisieren");
    member("Basebutton24", "Gutschriftsprüfung");
    member("Basebutton3", "Bestände erfassen");
    member("Basebutton6", "Rechnungsprüfung");
    // `erstellen(nstatus)` on the order bills of material: requests and burn documents.
    member("materialanfargen", "Materialanfragen");
    member("Basebutton12", "Materialanforderungen");
    member("brennanfrage", "Brennanfrage");
    member("brennauftrag", "Brennauftrag");
    // Added directly and not through member, so it bypasses completeEntryMember and the width rule
    // there, but it still takes the next tab index.
    add(freifelderMember(tab++));
    // The members defined beside their commands, in the order they were registered.
    for (const MemberCommand& c : memberCommands()) {
        ToolbarMember m;
        m.name = c.name;
        m.caption = c.caption;
        m.tabIndex = tab++;
        m.tag = QStringLiteral("dockbottom");
        // A width of 0 or less in the registration means that the caption decides, by the same
        // rule as for the members above.
        m.width = c.width > 0 ? c.width : std::max(90, QFontMetrics(buttons_->font()).horizontalAdvance(m.caption) + 18);
        m.rule = c.rule;
        m.lAlwaysEnabled = c.lAlwaysEnabled;
        const QString tip = c.toolTip;
        add(std::move(m));
        if (!tip.isEmpty())
            widgets_.back()->setToolTip(tip);
    }
    member("sep3", "", true);
    member("wiederherstellen", "Wiederherstellen");
    member("papierkorb", "Papierkorb");
    member("screenshot", "Screenshot");
    // "X" stands for a setting not stored yet. On the first start it switches the logo on and is
    // then saved as "1"; a stored "0" switches the logo off, and other values leave it on.
    model_.firmenlogo = frame::getsetting(QStringLiteral("firmenlogo"), QStringLiteral("X")).toString() != QLatin1String("0");
    if (frame::getsetting(QStringLiteral("firmenlogo"), QStringLiteral("X")).toString() == QLatin1String("X"))
        frame::savesetting(QStringLiteral("firmenlogo"), QStringLiteral("1"));
    if (model_.firmenlogo) {
        const frame::AppContext& app = frame::appContext();
        FirmLogoPlace place{app.paths.cdatapath, app.paths.cdefpath, app.paths.ctempdir, app.user.nuserlogin,
                            app.tenant.cmandant,
                            frame::gettestsetting(QStringLiteral("lokalesFirmenlogo")) == QLatin1String("1")};
        // An empty file name leaves the picture null, and Refresh then keeps the logo hidden even
        // if the model has room for it.
        if (const QString file = firmLogoFile(place); !file.isEmpty())
            logoPicture_ = QPixmap(file);
    }
    // The members past the right edge, as a menu: each entry presses its hidden button.
    overflow_ = new QToolButton(buttons_);
    overflow_->setObjectName(QStringLiteral("weitere"));
    overflow_->setText(QStringLiteral("»"));
    overflow_->setToolTip(QStringLiteral("Weitere Funktionen"));
    overflow_->setPopupMode(QToolButton::InstantPopup);
    auto* more = new QMenu(overflow_);
    overflow_->setMenu(more);
    overflow_->hide();
    // The menu is filled each time it opens, so its captions and enabled states are those of the
    // moment. Members whose control is not a push button are left out, since there is nothing to
    // click for them.
    connect(more, &QMenu::aboutToShow, this, [this, more] {
        more->clear();
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            const ToolbarMember& m = model_.members()[i];
            auto* b = qobject_cast<QPushButton*>(widgets_[i]);
            if (!b || !m.visible || !m.overflow || m.separator)
                continue;
            QAction* a = more->addAction(m.caption, b, [b] { b->click(); });
            a->setEnabled(m.enabled);
            a->setObjectName(m.name);
        }
    });
    model_.hideAllForStart();
    timer1_ = new QTimer(this);
    timer1_->setInterval(5000);
    connect(timer1_, &QTimer::timeout, this, &StdToolbar2::timerTick);
    timer1_->start();
    connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, this, &StdToolbar2::setStatus);
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeMilliseconds);
    // The text is removed only if the status still shows this very notice; a newer status stays.
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
        if (status_->text() == notice_)
            status_->clear();
    });
    // This slot only remembers the text and restarts the countdown. The display itself goes
    // through setStatus.
    connect(&frame::appEvents(), &frame::AppEvents::statusNoticeGiven, this, [this](const QString& text) {
        notice_ = text;
        noticeTimer_->start();
    });
    // A first tick at once, or the labels would show their placeholder captions until the timer
    // fires after five seconds.
    timerTick();
    Refresh();
}

// Lets the model compute visibility, positions and overflow for the present width, then copies the
// outcome to the controls. Call it after changing the model; nothing on screen changes before
// that.
void StdToolbar2::Refresh() {
    model_.barWidth = width();
    model_.frameWidth = width();
    model_.Refresh();
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const ToolbarMember& m = model_.members()[i];
        // A member can be visible and still have no place on the bar. It is hidden here and
        // offered in the overflow menu, and its old geometry is left alone.
        widgets_[i]->setVisible(m.visible && !m.overflow);
        widgets_[i]->setEnabled(m.enabled);
        if (auto* b = qobject_cast<QPushButton*>(widgets_[i]))
            b->setText(m.caption);
        if (m.visible && !m.overflow)
            widgets_[i]->setGeometry(m.pos.x(), 0, m.width, ToolbarModel::kButtonHeight);
    }
    overflow_->setVisible(model_.overflowShown);
    overflow_->setGeometry(model_.overflowPos.x(), 0, ToolbarModel::kOverflowWidth, ToolbarModel::kButtonHeight);
    overflow_->raise();
    buttons_->setGeometry(0, 0, width(), ToolbarModel::kButtonHeight);
    statusLine_->setGeometry(0, ToolbarModel::kButtonHeight, width(), ToolbarModel::kStatusHeight);
    // The picture was chosen once at creation; without one the logo stays hidden.
    logo_->setVisible(model_.logoVisible && !logoPicture_.isNull());
    // Scaled from the stored original each time, so repeated calls do not lose quality.
    if (!logoPicture_.isNull())
        logo_->setPixmap(logoPicture_.scaled(logo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo_->move(model_.logoPos);
}

// Sets only the width and the toggle, whose checked state means collapsed. Saving the choice and
// laying out the form again are left to the caller.
void MainForm::setGroupBarExpanded(bool expanded) {
    groupBar_->setFixedWidth(expanded ? kNavGroupBarWidth : kNavGroupBarCollapsed);
    groupToggle_->setChecked(!expanded);
}

// A member in the overflow menu counts as shown, because only its visible flag is read and not its
// place. Unknown names give false.
bool StdToolbar2::shows(const QString& name) const {
    for (const ToolbarMember& m : model_.members())
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return m.visible;
    return false;
}

// Returns null for an unknown name and also for a member whose control is not a push button, such
// as a separator.
QPushButton* StdToolbar2::button(const QString& name) const {
    for (QWidget* w : widgets_)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return qobject_cast<QPushButton*>(w);
    return nullptr;
}

void StdToolbar2::setStatus(const QString& text) { status_->setText(text); }

QString StdToolbar2::statusText() const { return status_->text(); }

// A key state the system does not report is treated as off and hides its indicator. User and
// tenant are read again each time, so the labels follow a change of the context within one
// interval.
void StdToolbar2::timerTick() {
    const os::KeyboardState keys = os::keyboardState();
    num_->setVisible(keys.numLock.value_or(false));
    caps_->setVisible(keys.capsLock.value_or(false));
    ovr_->setVisible(keys.overwrite.value_or(false));
    time_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    user_->setText(frame::appContext().user.cuserlogin);
    mandant_->setText(frame::appContext().tenant.cmandant);
}

void StdToolbar2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refresh();
}

// The inner form and toolbar must exist before the first notices, which write to the status line
// and use the form's session. The copy in saved_ is taken before the form is created and can
// change the navigation context.
Hauptfrm::Hauptfrm(db::Database& db, const QString& registryFile, const QString& startGroup, QWidget* parent)
    : QMainWindow(parent), db_(db), registryFile_(registryFile), saved_(frame::appContext().nav) {
    setObjectName(QStringLiteral("hauptform"));
    setWindowTitle(QStringLiteral("mivo"));
    const nav::MenuBaumLoad load = nav::readMenuBaum(registryFile);
    registryMessages_ = load.messages;
    // Only rows for the running edition are kept. MainForm gets its own copy, so refreshall has to
    // renew both this list and the form's.
    registry_ = nav::menuBaumForEdition(load.rows, frame::appContext().run.nsystem);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    haupt_ = new MainForm(db_, registry_, 0, central);
    toolbar_ = new StdToolbar2(central);
    layout->addWidget(haupt_, 1);
    layout->addWidget(toolbar_);
    setCentralWidget(central);
    noticesBeforeGroups();
    const SearchArgument arg = parseSearchArgument(startGroup);
    // Without a start group, the one stored under "baum" is opened, or "Startseite" if none is
    // stored. selectGroup copes with a caption that no longer exists.
    haupt_->selectGroup(arg.startGroup.isEmpty() ? getsetting(QStringLiteral("baum"), QStringLiteral("Startseite")).toString()
                                                 : arg.startGroup);
    noticesAfterGroups();
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &Hauptfrm::refreshall);
    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    connect(selectAll, &QShortcut::activated, haupt_, &MainForm::selectall);
    connect(haupt_, &MainForm::listed, this, &Hauptfrm::toolbuttons);
    // A saved entry form asks for a new list: served once the save is through, also where no
    // window manager hands the activation back to this window.
    connect(&frame::appEvents(), &frame::AppEvents::listRefreshRequested, this,
            [this] { QTimer::singleShot(0, haupt_, [this] { haupt_->aktualisieren(); }); });
    DetailArea& detail = ListArea::of(*haupt_).detail();
    connect(&detail, &DetailArea::costingButtonChanged, this, [this](bool shown) {
        toolbar_->model().setVisible(QStringLiteral("kalkulation"), shown);
        toolbar_->Refresh();
    });
    connect(toolbar_->button(QStringLiteral("kalkulation")), &QPushButton::clicked, &detail, &DetailArea::kalkulation);
    connect(toolbar_->button(QStringLiteral("freifelder")), &QPushButton::clicked, this, [this] {
        // Stays empty when the grid shows no list builder result; freifelderClick is called all
        // the same.
        QVector<qint64> ids;
        if (lists::ResultTableModel* model = resultModelOf(haupt_->listGrid()))
            for (qint64 id : model->ticked())
                ids << id;
        freifelderClick(ids);
    });
    connect(toolbar_->button(QStringLiteral("suchen")), &QPushButton::clicked, this, [this] { openSearchDialog(*haupt_); });
    connect(toolbar_->button(QStringLiteral("screenshot")), &QPushButton::clicked, this,
            [this] { druck(this, [this](QPrinter& printer) { return druckerFragen(printer, this); }); });
    // The import takes the article kind of the list shown; the list and tree are built again on return.
    connect(toolbar_->button(QStringLiteral("Basebutton9")), &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("artikelimport"), {}, true, false});
        frame::appContext().refresh.laktualisieren = true;
        frame::appContext().refresh.lbaumaktualisieren = true;
        haupt_->aktualisieren();
    });
    // "Preisanpassung": every row of the list with its mark goes to the bulk price forms.
    connect(toolbar_->button(QStringLiteral("preis")), &QPushButton::clicked, this, [this] {
        // Sends pairs of mark and id for the rows of the model, not just the ticked ones. With
        // rows 7, 8 and 9 and only 8 ticked, the pairs are (false, 7), (true, 8) and (false, 9).
        // The set keeps the lookup per row cheap.
        QVariantList paare;
        if (lists::ResultTableModel* model = resultModelOf(haupt_->listGrid())) {
            const std::vector<qint64> ticked = model->ticked();
            const std::set<qint64> marks(ticked.begin(), ticked.end());
            for (int r = 0; r < model->rowCount(); ++r) {
                const qint64 id = model->data(model->index(r, 0), lists::ResultTableModel::IdRole).toLongLong();
                paare.push_back(QVariantList{marks.count(id) > 0, id});
            }
        }
        nav::openEntryForm({QStringLiteral("preisanpassung"), {paare}, false, false});
        // No refresh is started here; changeEvent does that when this window becomes active again,
        // and noactivate is lowered beforehand.
        haupt_->refreshState().noactivate = false;
    });
    toolbar_->setStatus(QString());
    orderRelated_ = new QLabel(QStringLiteral("Kein aktiver Auftrag!"), toolbar_);
    orderRelated_->setObjectName(QStringLiteral("lblOrderRelated"));
    orderRelated_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    orderRelated_->hide();
    if (QWidget* line = toolbar_->findChild<QWidget*>(QStringLiteral("statusline")))
        if (auto* row = qobject_cast<QHBoxLayout*>(line->layout()))
            row->insertWidget(1, orderRelated_);  // beside the status text
    // The timers are handed the label, so this must follow its creation.
    timers_ = startMainTimers(this, db_, orderRelated_);
    connect(toolbar_->button(QStringLiteral("drucken")), &QPushButton::clicked, this, [this] {
        // Gathers the other visible windows, without menus, each with a function that saves its
        // form. Unlike refreshall, this leaves them open.
        std::vector<OpenWindow> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w))
                forms.push_back({w->windowTitle(), {}, true, [w] { return frame::saveForm(w); }, {}});
        PrintRequest request;
        request.akt_typ = haupt_->refreshState().akt_typ;
        if (lists::ResultTableModel* model = resultModelOf(haupt_->listGrid()))
            for (qint64 id : model->ticked())
                request.marked << id;
        request.akt_werid = frame::appContext().user.nuserwerk;
        eintragDrucken(forms, request, haupt_->refreshState());
    });
    // Incoming calls of the telephony device become messages of the logged-in user.
    masters::anrufeAnzeigen();
}

Hauptfrm::~Hauptfrm() { frame::appContext().nav = saved_; }

namespace {
// Bundles the outlets for the startup notices. The list callback may be empty, as it is for the
// notices after the groups.
StartupNoticeWindows noticeWindows(StdToolbar2* toolbar, const std::function<void(const QVector<OverdueLine>&)>& overdue) {
    StartupNoticeWindows w;
    w.status = [toolbar](const QString& text) { toolbar->setStatus(text); };
    w.overdueList = overdue;
    return w;
}
}  // namespace

void Hauptfrm::noticesBeforeGroups() {
    navigator::noticesBeforeGroups(db_, QDate::currentDate(), noticeWindows(toolbar_, [this](const QVector<OverdueLine>& lines) {
        // The list window reads the cursor while it is open: the previous one goes first.
        if (overdue_)
            delete overdue_.data();
        // The columns are filled by position below, text first and order number second, so the
        // field order here and the indexes there must change together.
        db::Cursor& fehler = haupt_->session().createCursor(
            QStringLiteral("fehler"), {db::FieldMeta{QStringLiteral("ctext"), db::FieldType::Character, 100, 0, QStringLiteral("Text"), {}},
                                       db::FieldMeta{F::bestell::bes_nid, db::FieldType::Integer, 0, 0, {}, {}}});
        for (const OverdueLine& line : lines) {
            fehler.append();
            fehler.setValue(fehler.position(), 0, db::Value(line.text));
            fehler.setValue(fehler.position(), 1, db::Value(line.bes_nid));
        }
        // Appending leaves the cursor on the last line; the dialog is given it on the first.
        fehler.first();
        auto* window = new frame::FehlermeldungenDialog(fehler, QStringLiteral("Liefertermine überschritten"), this);
        // The window deletes itself when closed, so overdue_ is tested before each use. It is not
        // modal, and the user can work on while it is open, which is why refreshall has to remove
        // it before it replaces the session.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setModal(false);
        window->show();
        overdue_ = window;
    }));
}

// Recomputes the toolbar and the detail pages for the node just listed. It depends on the listing
// being complete, because the open state and row count it passes on are results of that listing.
void Hauptfrm::toolbuttons(QTreeWidgetItem* item) {
    const NodeTag tag = NodeTag::parse(FolderTree::tagOf(item));
    const nav::MenuBaumRow* row = registryRowOf(registry_, tag.typeCode, FolderTree::keyOf(item));
    const QString rightsKey = rightsKeyOf(row, FolderTree::keyOf(item));
    const frame::AppContext& app = frame::appContext();
    RefreshState& state = haupt_->refreshState();
    ToolButtonsInput in;
    in.typeCode = tag.typeCode;
    in.right = [rightsKey](int n) {
        try {
            return frame::berechtigung(rightsKey, n);
        } catch (const std::exception&) {
            return false;  // without the rights tables nothing beyond the list itself
        }
    };
    in.hasEntryForm = row && !row->formular.trimmed().isEmpty();
    in.listHasRows = state.curergOpen && state.curergRows > 0;
    in.personnelDept = app.user.lpersonalabteilung;
    in.aenderungenProduktion = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == QLatin1String("1");
    const ToolButtons buttons = navigator::toolbuttons(in);
    if (buttons.withdrawn) {
        // The user may not see this list: no columns, no rows, no message.
        haupt_->listGrid()->setModel(nullptr);
        state.gridHasSource = false;
        state.curergOpen = false;
        state.curergRows = 0;
        // With the model gone, layoutInput reports no open list, so the layout is calculated anew
        // for an empty area. The return leaves before any of the toolbar code runs.
        haupt_->Resize();
        return;
    }
    ToolbarModel& bar = toolbar_->model();
    // The context is filled before the buttons are applied, so that the bar is worked out for this
    // node and not for the previous one. It has two rights functions: right asks under the
    // registry's rights key, nodeRight under the node's own key.
    bar.context.akt_typ = tag.typeCode;
    bar.context.right = in.right;
    bar.context.nodeRight = [key = FolderTree::keyOf(item)](int n) {
        try {
            return frame::berechtigung(key, n);
        } catch (const std::exception&) {
            return false;
        }
    };
    bar.context.nuserlogin = app.user.nuserlogin;
    applyToolButtons(bar, buttons);
    toolbar_->Refresh();
    ListArea::of(*haupt_).detail().setPages(buttons.pages, buttons.enabledPage, buttons.pagesShown);
}

void Hauptfrm::noticesAfterGroups() { navigator::noticesAfterGroups(db_, QDate::currentDate(), noticeWindows(toolbar_, {})); }

// Reloads everything after F5. The other windows must be dealt with first; if that is refused, the
// function returns before any flag, setting or cursor has been changed.
void Hauptfrm::refreshall() {
    std::vector<OpenWindow> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w))
            continue;
        OpenWindow o;
        o.caption = w->windowTitle();
        o.tag = w->property("tag").toString();
        o.release = [w] { w->close(); };
        open.push_back(o);
    }
    if (!checkopenwindows(open))
        return;
    frame::RefreshRequests& flags = frame::appContext().refresh;
    haupt_->refreshState().noactivate = false;
    lists::positionChecks().resetCurrent();  // the current document is checked anew
    flags.lneuereintrag = true;
    flags.laktualisieren = true;
    // Read before rebuild, which forgets the selected group, and used afterwards to select it
    // again.
    const QString group = haupt_->selectedGroup();
    savesetting(QStringLiteral("baum"), group);
    // The session is built anew: cursors, pending changes and cached rows of the old one go,
    // the folders are read again. The overdue list reads a cursor of the old session.
    if (overdue_)
        delete overdue_.data();
    const nav::MenuBaumLoad load = nav::readMenuBaum(registryFile_);
    registryMessages_ = load.messages;
    registry_ = nav::menuBaumForEdition(load.rows, frame::appContext().run.nsystem);
    haupt_->rebuild(registry_);
    noticesBeforeGroups();
    haupt_->selectGroup(group);
    noticesAfterGroups();
    haupt_->aktualisieren();
}

// Asks for confirmation only if the setting is "1" and no automatic logout is running, since
// nobody may be there to answer. Any answer but Yes keeps the window open, with nothing saved or
// logged.
void Hauptfrm::closeEvent(QCloseEvent* event) {
    const bool ask = frame::getsetting(QStringLiteral("Endeabfragen"), QStringLiteral("0")).toString() == QLatin1String("1") &&
                     !frame::appContext().run.lautoabmelden;
    if (ask && frame::basemsgbox(QStringLiteral("Programm beenden"), frame::ButtonsYesNo + frame::IconQuestion,
                                 QStringLiteral("Ende")) != frame::ResultYes) {
        event->ignore();
        return;
    }
    toolbar_->setStatus(QStringLiteral("Einstellungen speichern"));
    savesetting(QStringLiteral("baum"), haupt_->selectedGroup());
    // A window can receive more than one close event; the flag keeps the logout line from being
    // written twice.
    if (!loggedOut_) {
        // The login log's logout line belongs to the main window only, never to a picker.
        loggedOut_ = true;
        const frame::AppContext& ctx = frame::appContext();
        frame::appendBootLog(ctx.paths.logFolder,
                             frame::bootLogLogoutLine(ctx.user.nuserlogin, ctx.user.cusername, QDateTime::currentDateTime(),
                                                      os::workstationIdentification()));
    }
    toolbar_->setStatus(QString());
    event->accept();
}

void Hauptfrm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        haupt_->aktualisieren();
        // Reminders due while the window was in the background come up at once.
        if (timers_ && !timers_->endPending()) {
            // The interval is restarted before the immediate check, so the next regular check
            // comes a full interval later and not shortly after this one.
            timers_->reminderTimer()->start();
            timers_->reminderTick();
        }
    }
}

// Builds the picker dialog around an inner form of type nstatus. The form comes first, then the
// subtype and the search argument, and last the size, which is calculated from the finished form.
// The result reaches the caller through the pick part of the application context.
Auswahl::Auswahl(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* frameWindow,
                 const QString& csuch, int subtype)
    : QDialog(frameWindow), saved_(frame::appContext().nav) {
    setWindowTitle(QStringLiteral("Auswahl"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    haupt_ = new MainForm(db, registry, nstatus, this);
    haupt_->setPickerSubtype(subtype);
    haupt_->setSearchArgument(csuch);
    layout->addWidget(haupt_);
    const QRect area = frameWindow ? frameWindow->geometry() : screen()->availableGeometry();
    NavLayoutInput in = haupt_->layoutInput();
    in.frame = area.size();
    // Turned off for this one calculation, so that the layout yields the dialog's caption and
    // rectangle; later calls of Resize use the value true from layoutInput.
    in.pickerConverted = false;
    const NavLayout dialog = layoutNavigator(in);
    setWindowTitle(dialog.caption);
    // The rectangle is relative to the frame window and has to be moved to screen coordinates. A
    // dialog at (100, 80) over a window at (200, 50) lands at (300, 130). Without a frame window
    // the screen's free area takes its place.
    setGeometry(dialog.dialog.translated(area.topLeft()));
    connect(haupt_, &MainForm::picked, this, [this, nstatus] {
        PickerContext ctx;
        ctx.nstatus = nstatus;
        ctx.akt_typ = nstatus;
        ctx.session = &haupt_->session();
        // The choice must be written to pick before accept ends the dialog, because the caller
        // reads it once exec returns.
        pickerOk(ctx, ListArea::of(*haupt_).resultCursor(haupt_->session()), haupt_->session().cursor(QStringLiteral("curadt")),
                 frame::appContext().pick);
        accept();
    });
    connect(haupt_, &MainForm::cancelled, this, [this] {
        pickerCancel(frame::appContext().pick);
        // Calls the base version directly; the override below would run pickerCancel a second
        // time.
        QDialog::reject();
    });
}

// Restores only the navigation part of the context. The choice lies in pick and survives the
// dialog.
Auswahl::~Auswahl() { frame::appContext().nav = saved_; }

void Auswahl::reject() {
    // Escape is "Abbrechen"; the close box leaves the caller's values.
    if (!closeBox_)
        pickerCancel(frame::appContext().pick);
    QDialog::reject();
}

void Auswahl::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent calls the virtual reject while it runs, and the flag lets reject tell
    // the close box from Escape. It is lowered right after, so that a later Escape counts as a
    // cancel again.
    closeBox_ = true;
    QDialog::closeEvent(event);
    closeBox_ = false;
}

void openPicker(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* frameWindow,
                const QString& csuch, int subtype) {
    // exec blocks until the picker is closed, so the dialog can live on the stack and the caller
    // finds the outcome in the context on return.
    Auswahl picker(db, registry, nstatus, frameWindow, csuch, subtype);
    picker.exec();
}

}  // namespace mivo::navigator
