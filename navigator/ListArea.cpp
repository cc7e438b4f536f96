/*
 * Fills the main list for the node selected in the tree. show() drops the old list, then takes one
 * of three ways: the absence calendar, a view in place of the list, or a list of rows. For rows,
 * request() gathers everything the list depends on, the query is built, narrowed and read through
 * searchFirst_, and the result is post-processed, decorated and handed to the grid. model_, rows_,
 * gridKey_ and typeCode_ then describe what is on screen, and the sums, the column layout, the row
 * changes and the cursor copies work from them. rows_ owns nothing: it points to processed_ or to
 * rows handed out by searchFirst_.
 */
#include "navigator/ListArea.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "navigator/lists/PersonDayData.h"
#include "navigator/lists/PostProcess.h"
#include "navigator/lists/RowChange.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "ui/base/BaseLabelAdr.h"
#include "ui/base/ColumnLayoutStore.h"
#include "navigator/DetailArea.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListGridInput.h"
#include "navigator/lists/ListenKopie.h"
#include "navigator/lists/GridRules.h"
#include "navigator/OptionBoxRow.h"
#include "navigator/SearchOptions.h"
#include "navigator/SuchenDialog.h"
#include "navigator/services/OptionBoxClick.h"
#include "frame/rights/Rights.h"
#include "navigator/lists/AbsenceGrid.h"
#include "navigator/FolderTree.h"
#include "navigator/views/forms/ListView.h"
#include "navigator/lists/Ansichtsliste.h"
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/lists/ListSums.h"
#include "navigator/lists/OptionBoxes.h"
#include "navigator/lists/TypeCodes.h"
#include "navigator/PeriodBox.h"
#include "navigator/UserFilter.h"
#include "navigator/services/NavSettings.h"
#include "navigator/services/NodeTag.h"
#include "navigator/services/ToolButtons.h"

#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QSignalBlocker>
#include <algorithm>
#include <QTableView>

namespace mivo::navigator {

namespace {
// Part of the key of the stored column layouts. applyLayout() and saveLayout() must use the same
// name, or a saved layout is not found again.
const QString kForm = QStringLiteral("hauptfrm");
const QString kSearchFirst = QStringLiteral("Daten erst beim Suchen");
const QString kNumberSearch = QStringLiteral("Nummer suchen");

// The node's path in the tree, as the window title names it.
QString titleOf(const NodeSelection& s) {
    const frame::AppContext& ctx = frame::appContext();
    // A selection without a path falls back to the node's own text, so the title still names the
    // list.
    const QString path = s.path.isEmpty() ? s.node.text : s.path;
    return QStringLiteral("mivo - %1 - %2 - %3").arg(path, ctx.run.cfirma, ctx.user.cuserlogin);
}
}

// Keeps one area per window: the first call creates it, later calls find it by the object name the
// constructor sets. The window is its QObject parent and deletes it, so the reference is valid as
// long as the window lives and must not be deleted by a caller.
ListArea& ListArea::of(MainForm& form) {
    if (auto* area = form.findChild<ListArea*>(QStringLiteral("listArea"), Qt::FindDirectChildrenOnly))
        return *area;
    return *new ListArea(form);
}

ListArea::ListArea(MainForm& form) : QObject(&form), form_(form), cache_(form.database()), searchFirst_(cache_, form.database()) {
    setObjectName(QStringLiteral("listArea"));
    QHeaderView* header = form_.listGrid()->horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    form_.listGrid()->setWordWrap(false);
    form_.listGrid()->verticalHeader()->setDefaultSectionSize(form_.listGrid()->fontMetrics().height() + 6);
    // Each resize or move by the user is stored at once. Code that changes the header itself has
    // to set restoring_ first, or its changes are saved as the user's layout.
    connect(header, &QHeaderView::sectionResized, this, [this] { saveLayout(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { saveLayout(); });
    connect(header, &QHeaderView::customContextMenuRequested, this, &ListArea::chooseColumns);
    input_ = new ListGridInput(form_, *this);
    detail_ = new DetailArea(form_, *this);
    connect(form_.searchTimer(), &QTimer::timeout, this, &ListArea::afterSearchRun);
    form_.numberBox()->installEventFilter(this);
    if (auto* search = form_.findChild<QLineEdit*>(QStringLiteral("suchen"))) {
        search->installEventFilter(this);
        // textEdited comes from typing and not from setText(), so only a search typed by the user
        // sends the next run back to the left edge.
        connect(search, &QLineEdit::textEdited, this, [this] { nleftcolumn_ = 0; });
    }
    connect(form_.numberBox(), &QLineEdit::textEdited, this, [this] { nleftcolumn_ = 0; });
    form_.periodBox()->monthChosen = [this](QDate d) { monthChosen(d); };
    // A full refresh reads every list anew.
    connect(&form_, &MainForm::rebuilt, this, [this] {
        // The model was built on the rows, so it goes before the caches are emptied, and rows_ is
        // nulled because it may point into them. Clearing shownName_ makes the next list start
        // without the old ticks, and resetting forgottenBuilt_ makes the next forgotten-booking
        // list count as a first build again.
        model_.reset();
        rows_ = nullptr;
        shownName_.clear();
        searchFirst_.clear();
        cache_.clear();
        forgottenBuilt_ = false;
    });
}

// The period of the forgotten-booking list: yesterday on its first build of the run, else its
// two workstation settings, which are written again when they held no date.
void ListArea::forgottenPeriodSettings(lists::ListRequest& r) const {
    if (r.typeCode != -88888)
        return;
    const QString start = QStringLiteral("Buchungen vergessen Start"), end = QStringLiteral("Buchungen vergessen Ende");
    const lists::ForgottenPeriod p = lists::forgottenPeriod(!forgottenBuilt_, frame::getsetting(start, QString()).toString(),
                                                            frame::getsetting(end, QString()).toString(), QDate::currentDate());
    forgottenBuilt_ = true;
    if (p.rewrite) {
        frame::savesetting(start, p.from.toString(QStringLiteral("dd.MM.yyyy")));
        frame::savesetting(end, p.to.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // The workstation settings keep the dates as dd.MM.yyyy, while the request carries them under
    // the same names in ISO form. The start also replaces the list date that request() had taken
    // from the window's period.
    r.settings.insert(start, p.from.toString(Qt::ISODate));
    r.settings.insert(end, p.to.toString(Qt::ISODate));
    r.date = p.from;
}

// Collects in one value what the list depends on: the node's tag, its registry row, the marked
// folders, the user's permissions, settings, rights and the present state of the boxes. Much of it
// is read straight from widgets, so whatever resets those widgets for a new node has to run before
// this call. Both showView() and the list path of show() call it.
lists::ListRequest ListArea::request(const NodeSelection& s) const {
    const NodeTag tag = NodeTag::parse(s.node.tag);
    lists::ListRequest r;
    r.db = &form_.database();
    r.typeCode = tag.typeCode;
    r.nodeKey = s.node.key;
    r.nodeText = s.node.text;
    r.table = tag.table;
    r.idField = tag.idField;
    r.folderId = tag.folderId;
    if (tag.filter && !tag.filter->trimmed().isEmpty())
        r.nodeCondition = tag.filter->trimmed();
    // May be null for a node without a registry row. The registry fields below then keep their
    // defaults, while the rights key is formed in either case.
    const nav::MenuBaumRow* row = registryRowOf(form_.registry(), tag.typeCode, s.node.key);
    // A group's own row (its tree's only node, or the group chosen without a node) names its start page.
    for (const nav::MenuBaumRow& group : form_.registry())
        if (group.parent.trimmed().isEmpty() &&
            (s.node.key.isEmpty() ? s.groupNumber > 0 && group.text == s.node.text : group.key == s.node.key))
            r.startPage = group.chtml;
    const QString rightsKey = rightsKeyOf(row, s.node.key);
    if (row) {
        r.registryKey = row->key;
        r.registryFilter = row->filter;
        r.registryForm = row->formular.trimmed();
        r.showForm = row->showform;
        r.formPara = row->formpara;
        r.folderType = row->status2;
        r.folderField = row->feld2;
    }
    // The selection names excluded folders by node key, but the request needs folder ids, so each
    // marked tag is parsed. An excluded folder stays among the marked ones: with folders 12 and 15
    // marked and 15 excluded, marked holds 12 and 15 and excluded holds 15.
    for (const TreeNodeRef& marked : s.marked) {
        const NodeTag m = NodeTag::parse(marked.tag);
        r.folders.marked.push_back(m.folderId);
        if (std::find(s.excludedKeys.begin(), s.excludedKeys.end(), marked.key) != s.excludedKeys.end())
            r.folders.excluded.push_back(m.folderId);
    }
    r.folders.undoder = s.undoder;
    r.extfilter = form_.extFilter();
    r.rebuild = s.lsearch;
    const frame::AppContext& ctx = frame::appContext();
    r.userId = ctx.user.nuserlogin;
    // The two user flags are prohibitions, so they are turned round here: a set flag hides the
    // prices.
    r.priceVisible = !ctx.user.ldarfnichtpreis;
    r.purchasePriceVisible = !ctx.user.ldarfnichtekpreis;
    // Status 0 is the main window, any other value a picker. The subtype counts in a picker only
    // and is 0 in the main window.
    r.picker = form_.nstatus() != 0;
    r.pickerSubtype = r.picker ? form_.pickerSubtype() : 0;
    r.parentForm = ctx.nav.cparentform;
    r.firm = ctx.run.cfirma;
    r.date = form_.period().akt_datum;
    r.calendarView = form_.calendarView();
    r.taskUser = int(form_.userFilter()->nuser());
    r.numberText = form_.numberBox()->text();
    // Workstation settings that change how the list is read.
    for (const QString& key : {kSearchFirst, kNumberSearch})
        r.settings.insert(key, frame::getsetting(key, QStringLiteral("0")).toString().trimmed());
    r.plant = ctx.user.nuserwerk;
    forgottenPeriodSettings(r);
    // The global settings and feature switches the type's list reads.
    for (const lists::ListSetting& s : lists::listSettings(tag.typeCode)) {
        // A feature switch without a fallback of its own counts as "0", whereas a global setting
        // is read with its fallback as it stands, even if that is empty.
        const QString value = (s.featureSwitch ? frame::gettestsetting(s.key, s.fallback.isEmpty() ? QStringLiteral("0") : s.fallback, s.section)
                                               : frame::getglobsetting(s.key, s.fallback, s.section))
                                  .trimmed();
        // A setting marked onlyWhenSet that has a blank value is left out altogether, so the list
        // code finds no entry instead of an empty one. An entry is filed under the setting's name,
        // or under its key when it has no name.
        if (!s.onlyWhenSet || !value.isEmpty())
            r.settings.insert(s.name.isEmpty() ? s.key : s.name, value);
    }
    // A rights check that throws counts as a right not held, so the list itself can still be
    // built.
    auto right = [&](int n) {
        try {
            return frame::berechtigung(rightsKey, n);
        } catch (const std::exception&) {
            return false;  // without the rights tables nothing beyond the list itself
        }
    };
    r.postCostingRight = right(27);
    r.allNestingJobs = right(89);
    // The option boxes' kept states per type code; box 5 lasts while the type stays.
    r.right28 = right(28);
    r.box[1] = storedOptionBox(1, tag.typeCode);
    r.box[2] = form_.periodBox()->attachments()->isChecked();  // box 2 is the attachments box
    r.box[3] = storedOptionBox(3, tag.typeCode);
    // A tick forced by the type wins over the stored state. optionBoxes() takes right28 as input,
    // so that right has to be read before this line.
    r.box[4] = storedOptionBox(4, tag.typeCode) || lists::optionBoxes(tag.typeCode, r.right28)[4].forcedTick;
    r.box[5] = form_.optionBoxRow()->box(5)->isChecked();
    r.selectChar = form_.letterBar()->cselectchar;
    // Without the test for an empty deletedNode_, a node with an empty key would match and be
    // listed in its deleted view while none is chosen.
    r.deletedView = !deletedNode_.isEmpty() && deletedNode_ == s.node.key;
    r.view2 = view2_;
    r.noteFilter = noteFilter_;
    return r;
}

// Lists the selected node from scratch. The order matters: the selection is remembered before the
// old model goes, the widgets of the old list are hidden, the per-type state is reset, and only
// then is it decided what takes the list's place. A build that fails is reported to the user and
// leaves the window usable.
void ListArea::show(const NodeSelection& selection) {
    QTableView* grid = form_.listGrid();
    frame::AppContext& app = frame::appContext();
    frame::RefreshRequests& flags = app.refresh;
    const bool newEntry = flags.lneuereintrag && app.nav.akt_nid != 0;
    // The lambda runs on the spot because the model and rows it reads are dropped a few lines
    // below. Ids are remembered rather than row numbers alone, since the new list may be sorted or
    // filled differently.
    const lists::SelectionMemory memory = [&] {
        // An entry a form has just saved as new becomes the only ticked and the current row.
        if (newEntry)
            return lists::SelectionMemory{{app.nav.akt_nid}, app.nav.akt_nid, 0, 0};
        lists::SelectionMemory m;
        if (!model_ || !rows_)
            return m;
        m.ticked = model_->ticked();
        m.tickedKeys = model_->tickedKeys();
        const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
        if (current >= 0 && current < rows_->rowCount()) {
            // The row above is kept besides the current one, with 0 standing for none, and the
            // record number counts from 1. With the fifth row current, row index 4, aboveId is the
            // id at index 3 and recordNumber is 5.
            m.currentId = rows_->id(current);
            m.aboveId = current > 0 ? rows_->id(current - 1) : 0;
            m.recordNumber = current + 1;
        }
        return m;
    }();
    detail_->clear();
    // The grid lets go of the model before it is destroyed. Until a new one is set, model_ and
    // rows_ are both empty, and the methods that header and tick signals can reach return at once.
    grid->setModel(nullptr);
    model_.reset();
    rows_ = nullptr;
    showSums({});
    form_.numberLabel()->hide();
    form_.numberBox()->hide();
    form_.letterBar()->hide();
    form_.optionBoxRow()->hideAll();  // the new list shows its own, a node without one none
    form_.periodBox()->attachments()->hide();
    // Whatever the node gives (rows, none, a message), the window lays out list or empty picture.
    struct Relayout {
        MainForm& form;
        // As a destructor this runs at each return below and after a handled error, and so not
        // before the grid, or the view in its place, has been set.
        ~Relayout() { form.Resize(); }
    } relayout{form_};
    const NodeTag tag = NodeTag::parse(selection.node.tag);
    // Another type starts on today's period; another folder or type on the user's own entries.
    if (typeCode_ != 0 && tag.typeCode != typeCode_) {
        // With typeCode_ at 0 no list has set a type yet, and the period stays as it is. Box 5 has
        // to be unticked in the widget because request() reads it there and not from a setting.
        form_.period() = PeriodState{};
        form_.optionBoxRow()->box(5)->setChecked(false);
    }
    if (tag.typeCode != typeCode_ || tag.folderId != folderId_) {
        // This has to come before the test for the absence grid below, which reads the chosen
        // user: another folder or type opens with user 0 and not with the user picked in the
        // previous one.
        form_.userFilter()->setNuser(0);
        noteFilter_.reset();
    }
    // Set after the comparisons above, which need the previous values. The column layout, the sums
    // and monthChosen() work with typeCode_, and chooseColumns() stores the sort under nodeKey_,
    // so these must be right before any of them can run.
    typeCode_ = tag.typeCode;
    folderId_ = tag.folderId;
    nodeKey_ = selection.node.key;
    if (form_.nstatus() == 0)
        form_.window()->setWindowTitle(titleOf(selection));
    embedded_ = nullptr;
    showPeriod(tag.typeCode);
    showUserBox(tag.typeCode);
    if (lists::isAbsenceGrid(tag.typeCode, form_.userFilter()->nuser())) {
        showAbsenceGrid(form_.userFilter()->nuser());
        flags.lneuereintrag = false;
        form_.refreshState().noactivate = true;
        return;
    }
    // A view in place of the list (time plan, planning board, calendars, start and capacity pages).
    if (showView(selection))
        return;
    form_.showView(nullptr);
    // A composite picker code stands for several kinds together: its node lists nothing itself.
    if (tag.table.isEmpty() || tag.typeCode == 998 || tag.typeCode == 999 || tag.typeCode == 992)
        return;
    try {
        const lists::ListRequest r = request(selection);
        folders_ = r.folders;
        ansicht_ = false;
        if (lists::istAnsicht(r.table)) {
            showAnsicht(r);
            flags.lneuereintrag = false;
            form_.refreshState().noactivate = true;
            return;
        }
        if (r.typeCode == -88888) {
            // The forgotten bookings' list date is the start of their period, shown in the date box.
            form_.period().akt_datum = r.date;
            // The period was shown further up with the old date; it is shown again because the
            // list date has just changed.
            showPeriod(r.typeCode);
        }
        lists::BuiltList built = lists::buildList(r, lists::FolderSet::read(form_.database()));
        showCasePeriod(built);
        lists::narrowList(built, r, listSearch(form_, !r.rebuild));
        // Must be taken before shownName_ is overwritten below. An equal name means the same list
        // is being read again, so ticks and current row are carried over; any other list starts
        // afresh.
        const bool sameList = built.cacheName == shownName_;
        // The stored sort has to be known before the rows are read, so it is interpreted against
        // an empty result that has just the query's names, kinds and id column.
        const lists::ResultSet columnsOnly(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
        const std::vector<lists::SortKey> sort =
            lists::savedSort(getsetting(r.nodeKey.trimmed(), QString(), QStringLiteral("Sortierung")).toString(), columnsOnly,
                             r.typeCode);
        lists::ListCache::Outcome outcome;
        rows_ = &searchFirst_.show(built, sort, sameList ? memory.currentId : 0, &outcome, flags.labfrageneu);
        // Only a full read settles the request for fresh data. After any other outcome labfrageneu
        // stays set and is passed on to the next build.
        if (outcome.full)
            flags.labfrageneu = false;
        lists::PostProcessInput post{r.typeCode, (r.date.isValid() ? r.date : QDate::currentDate()).year(),
                                     r.nodeCondition.value_or(QString()), r.box[1], form_.nstatus() == 0,
                                     QDate::currentDate()};
        post.db = &form_.database();
        post.listDate = r.date.isValid() ? r.date : QDate::currentDate();
        if (r.typeCode == 32 || r.typeCode == 1032)
            post.costCentre = lists::folderCostCentre(form_.database(), r.folderId);
        if (lists::needsPostProcess(*rows_, post)) {
            processed_ = *rows_;  // the cache keeps the rows as read
            lists::postProcess(processed_, post);
            // From here on the model, the selection and the decoration use the processed copy. It
            // is a member because rows_ and the grid still need it after this call has returned.
            rows_ = &processed_;
        }
        shownName_ = built.cacheName;
        gridKey_ = built.gridKey;
        priceVisible_ = r.priceVisible;
        std::vector<lists::ColumnSetup> columns = lists::setupColumns(*rows_, r.typeCode);
        lists::markSortColumns(columns, sort, r.typeCode);
        model_ = std::make_unique<lists::ResultTableModel>(*rows_, std::move(columns));
        // The picker starts on the entry used last, or on the one a form has just saved as new.
        const lists::SelectionResult sel =
            form_.nstatus() != 0 && !newEntry
                ? lists::restorePickerSelection(*rows_, getsetting(QStringLiteral("lastused%1").arg(r.typeCode), 0).toString().trimmed().toLongLong())
                : lists::restoreSelection(*rows_, sameList ? memory : lists::SelectionMemory{});
        // Key ticks are carried over in the main window for an unchanged list. A picker, like any
        // other list, starts with the ticked ids of the selection result alone.
        model_->setTicked(sel.ticked, form_.nstatus() == 0 && sameList ? memory.tickedKeys
                                                                        : std::vector<lists::ResultTableModel::TickKey>{});
        // Marker pictures, row colours and the legend of the list's type.
        decoration_ = lists::decorateList(form_.database(), *rows_, r.typeCode, frame::appContext().user.nuserwerk, r.settings);
        // Ticks and decoration go in before the signals below are connected, so preparing the
        // model does not start the sums. They are worked out once, after the grid has been filled.
        lists::applyDecoration(*model_, decoration_);
        // The sums follow the ticks.
        connect(model_.get(), &QAbstractItemModel::dataChanged, this, [this] { updateSums(); });
        connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] { updateSums(); });
        // Setting the model and the default widths makes the header report resized sections. The
        // flag keeps saveLayout() from storing those defaults over the user's own widths.
        restoring_ = true;
        grid->setModel(model_.get());
        for (int c = 0; c < int(model_->columns().size()); ++c) {
            const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
            grid->setColumnHidden(c, s.hidden);
            if (s.fixedWidth > 0 || s.tick)
                grid->setColumnWidth(c, s.tick ? 20 : s.fixedWidth);
            if (const lists::MarkerHeader* m = model_->markerHeader(c)) {
                // A marker header's width has three cases: 0 hides the column, a positive number
                // sets the width, and a negative one leaves the column as it was set above.
                if (m->width == 0)
                    grid->setColumnHidden(c, true);
                else if (m->width > 0)
                    grid->setColumnWidth(c, m->width);
            }
        }
        restoring_ = false;
        // Comes after the default widths so that the user's stored layout wins. It sets and clears
        // restoring_ itself, which is why the flag can be released just before.
        applyLayout();
        if (rows_->rowCount() > 0)
            grid->setCurrentIndex(model_->index(sel.currentRow, 0));
        // The restored ticks stand as restored; the user's next row change applies the tick rules.
        letzteId_ = rows_->rowCount() > 0 && rows_->idColumn() >= 0 ? rows_->id(sel.currentRow) : 0;
        // A new model gives the grid a new selection model, so this connection is needed for each
        // list. It is made after the current row has been set; otherwise restoring the row would
        // run the tick rules and change the restored ticks.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ListArea::changeRow,
                Qt::UniqueConnection);
        grid->show();
        if (!lists::hasDetailBuilder())
            updateSums();  // else the details of the first row set the footer
        showNumberBox(r);
        form_.optionBoxRow()->showFor(r.typeCode, r.right28, r.box);
        const lists::OptionBox box2 = lists::optionBoxes(r.typeCode, r.right28)[2];
        // The attachments box appears for either of two reasons: the type's own option box 2 is
        // visible, or the rows read carry an intern_anhang column.
        form_.periodBox()->showAttachmentBox(box2.caption, box2.visible || rows_->column(QStringLiteral("intern_anhang")) >= 0);
        // The letter filter stands over address lists with rows and a phone column when the
        // installation switches it on.
        form_.letterBar()->setVisible(r.typeCode == 1 && rows_->rowCount() > 0 && rows_->column(QStringLiteral("telefon")) >= 0 &&
                                      frame::getglobsetting(QStringLiteral("adressFilterset"), QStringLiteral("0")).trimmed() ==
                                          QLatin1String("1"));
        // The search options are offered from the columns of this query, so the list of names is
        // made from the built query and not from the grid, where columns may be hidden.
        QStringList offered;
        for (const lists::QueryColumn& c : built.query->columns())
            offered << c.name;
        form_.searchOptions()->offer(
            r.typeCode, r.userId,
            lists::offeredFields(*built.query, r.typeCode, r.view2, lists::SearchFields::load(r.typeCode, r.userId, offered)));
        RefreshState& state = form_.refreshState();
        state.akt_tabelle = r.table;
        state.akt_typ = r.typeCode;
        // Commands of the menu read the shown list's kind (its ticked rows are persons, orders ...).
        frame::appContext().nav.akt_ntyp = r.typeCode;
        state.gridHasSource = true;
        state.curergOpen = true;
        state.curergRows = rows_->rowCount();
        // The first row of a new list is always handled: its attachments and details. An empty
        // list asks the details too: some blocks show their grid without a row.
        if (rows_->rowCount() > 0)
            detail_->followRow();
        else
            detail_->refresh();
        showOverList(r);
    } catch (const lists::ListError& e) {
        // A ListError brings a text meant for the user, so it is logged and shown as it is; other
        // exceptions go to the general report below. An error between reading the rows and
        // creating the model leaves rows_ set and model_ empty, which is why the other methods
        // test both.
        frame::ErrorLogEntry entry;
        entry.message = e.text();
        entry.programFile = QStringLiteral("nodeclick2");
        entry.currentTable = tag.table;
        frame::appendErrorLog(entry);
        frame::basemsgbox(e.text(), 48, QStringLiteral("Liste"));
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Liste konnte nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("nodeclick2"));
    }
    // The build consumed the requests; the activation that follows it does not build again.
    flags.lneuereintrag = false;
    form_.refreshState().noactivate = true;
}

// Copies the shown list into the session as cursor "curerg" and places it on the chosen row. An
// ordinary list yields just tick and id, a view all its columns. Without a usable list an earlier
// "curerg" is closed and null returned, so no caller reads the rows of a list that is gone. The
// copy is a snapshot: ticks set later do not reach it, and it has to be fetched again.
db::Cursor* ListArea::resultCursor(db::DataSession& session) const {
    const QString alias = QStringLiteral("curerg");
    if (ansicht_ && rows_ && model_) {
        // A view's rows have no ids: the picker makes the entry from the row's columns.
        db::Cursor& erg = lists::alsCursor(session, alias, *rows_, nullptr);
        const QModelIndex current = form_.listGrid()->currentIndex();
        if (current.isValid())
            erg.go(current.row());
        return &erg;
    }
    if (!rows_ || rows_->idColumn() < 0 || !model_) {
        if (session.isOpen(alias))
            session.close(alias);
        return nullptr;
    }
    db::Cursor& erg = session.createCursor(alias, {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                   {QStringLiteral("interne_id"), db::FieldType::Integer}});
    for (int r = 0; r < rows_->rowCount(); ++r) {
        erg.append();
        erg.setValue(QStringLiteral("auswahl"), db::Value(model_->isTicked(r)));
        erg.setValue(QStringLiteral("interne_id"), db::Value(rows_->id(r)));
    }
    // A row change sets the ticks anew and may leave the grid without a current row; the ticked
    // row then stands for the one chosen.
    int row = form_.listGrid()->currentIndex().isValid() ? form_.listGrid()->currentIndex().row() : -1;
    // The condition on row ends the search at the first ticked row: without a current row and with
    // rows 2 and 5 ticked, the cursor goes to row 2. A valid current row skips the loop.
    for (int r = 0; row < 0 && r < rows_->rowCount(); ++r)
        if (model_->isTicked(r))
            row = r;
    // With neither a current nor a ticked row the cursor is put at the start, which also covers a
    // list without rows.
    if (row >= 0)
        erg.go(row);
    else
        erg.first();
    return &erg;
}

// Shows a database view directly, without the query builder, the cache, the stored sort or the
// saved column layout. The rows live in processed_. shownName_ is cleared because no cache name
// belongs to them, and ansicht_ tells resultCursor() to copy the columns instead of ids.
// changeRow() is not connected here, so a row change sets no ticks.
void ListArea::showAnsicht(const lists::ListRequest& r) {
    QTableView* grid = form_.listGrid();
    processed_ = lists::ansichtsliste(form_.database(), r.table);
    rows_ = &processed_;
    ansicht_ = true;
    shownName_.clear();
    gridKey_ = lists::gridKey(r.typeCode, false, 0, false);
    model_ = std::make_unique<lists::ResultTableModel>(*rows_, lists::setupColumns(*rows_, r.typeCode));
    grid->setModel(model_.get());
    if (rows_->rowCount() > 0)
        grid->setCurrentIndex(model_->index(0, 0));
    grid->show();
    RefreshState& state = form_.refreshState();
    state.akt_tabelle = r.table;
    state.akt_typ = r.typeCode;
    frame::appContext().nav.akt_ntyp = r.typeCode;
    state.gridHasSource = true;
    state.curergOpen = true;
    state.curergRows = rows_->rowCount();
}

// Copies the list, with its ticks, and the details into the session as "curerg" and "curadt". Both
// are closed first, so a false result leaves no old copy behind. A true result promises "curerg"
// alone: "curadt" is made only when the details have columns, so a caller has to check that it is
// open.
bool ListArea::listenKopie(db::DataSession& session) const {
    for (const QString& alias : {QStringLiteral("curerg"), QStringLiteral("curadt")})
        if (session.isOpen(alias))
            session.close(alias);
    if (!rows_ || rows_->idColumn() < 0 || !model_)
        return false;
    const std::vector<int> ticked = model_->tickedRows();
    lists::alsCursor(session, QStringLiteral("curerg"), *rows_, &ticked);
    if (!detail_->detailRows().names().isEmpty())
        lists::alsCursor(session, QStringLiteral("curadt"), detail_->detailRows(), nullptr);
    return true;
}

// Sets each period control to shown or hidden for the type, so nothing is left over from the
// previous list. showCasePeriod() may show more of them once the list has been built.
void ListArea::showPeriod(int typeCode) {
    PeriodBox* box = form_.periodBox();
    const PeriodState& period = form_.period();
    const PeriodShown shown = periodShown(typeCode, form_.calendarView(), period.akt_datum, period.akt_jahr, QDate::currentDate());
    for (QWidget* w : {static_cast<QWidget*>(box->links()), static_cast<QWidget*>(box->jahr()), static_cast<QWidget*>(box->rechts())})
        w->setVisible(shown.yearBox);
    if (shown.yearBox)
        box->jahr()->setText(shown.yearText);
    box->datumswahl()->setVisible(shown.datePicker);
    box->monatswahl()->setVisible(showsMonthPicker(typeCode));
    if (showsMonthPicker(typeCode)) {
        // setDate() emits a change signal when the date differs; the blocker holds it back for the
        // same reason as at the date picker below.
        const QSignalBlocker quiet(box->monatswahl());
        box->monatswahl()->setDate(period.akt_datum);
    }
    if (shown.datePicker) {
        // Showing the period is no choice of the user: no re-listing.
        const QSignalBlocker quiet(box->datumswahl());
        box->datumswahl()->setDate(period.akt_datum);
    }
}

// The embedded week views step by week: the year box with its arrows holds the working week.
void ListArea::showEmbeddedWeek() {
    PeriodBox* box = form_.periodBox();
    for (QWidget* w : {static_cast<QWidget*>(box->links()), static_cast<QWidget*>(box->jahr()), static_cast<QWidget*>(box->rechts())})
        w->setVisible(true);
    // The box also serves for years. Any input mask on it would be applied to the week number as
    // well, so it is emptied before the text is set.
    box->jahr()->setInputMask(QString());
    box->jahr()->setText(QString::number(form_.period().akt_kw));
    box->datumswahl()->setVisible(false);
    box->monatswahl()->setVisible(false);
}

// Answers whether a view has taken the list's place; show() then stops. A view drawn over the list
// answers false here, because it needs the finished rows and is shown later by showOverList(). A
// view that fails to read still answers true, so no list is built behind it.
bool ListArea::showView(const NodeSelection& selection) {
    // Kept in a member because the view request holds just a pointer to it, which a local variable
    // would not outlive.
    viewRequest_ = request(selection);
    views::ViewRequest vr;
    vr.list = &viewRequest_;
    vr.planView = frame::getsetting(QStringLiteral("zeitenplan"), QStringLiteral("1")).toString().toInt();
    if (const auto* box = form_.findChild<QLineEdit*>(QStringLiteral("suchen")))
        vr.search = box->text().trimmed();
    // A registry row's `showform` embeds that form whatever else would take the node.
    const views::ViewEntry* named = viewRequest_.showForm.isEmpty() ? nullptr : views::viewNamed(viewRequest_.showForm);
    const views::ViewEntry* entry = named ? named : views::viewFor(vr);
    embedded_ = nullptr;
    if (!entry || entry->overList)
        return false;
    // The reference is bound to the map entry, which is null on the first visit, so assigning the
    // new view also stores it. Each view is thus made once per window and merely refreshed on
    // later visits.
    views::ListView*& view = views_[entry->name];
    if (!view)
        view = entry->make(form_.viewArea());
    form_.showView(view);
    if (named) {
        embedded_ = view;
        showEmbeddedWeek();
        // The arguments are evaluated as a command's WITH list would be; a faulty text is named
        // once and the form runs without them.
        try {
            // The arguments are evaluated against an empty set of variables, so the registry text
            // cannot refer to any of the window's values.
            expr::Variables keine;
            vr.formArgs = expr::evaluateList(viewRequest_.formPara, keine);
        } catch (const expr::ExprError&) {
            frame::reportError(QStringLiteral("Die Parameter \"%1\" des Formulars %2 sind ungültig.")
                                   .arg(viewRequest_.formPara.trimmed(), viewRequest_.showForm.trimmed()),
                               std::current_exception(), QStringLiteral("nodeclick2"));
        }
    }
    // A start page stands in place of tree and list; the next group shows its tree again.
    if (form_.tree() && !viewRequest_.startPage.trimmed().isEmpty())
        form_.tree()->hide();
    try {
        view->refresh(vr);
    } catch (const std::exception&) {
        // A view that cannot read its data stays empty; the user is told once, as for a list.
        frame::reportError(QStringLiteral("Die Ansicht konnte nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("nodeclick2"));
    }
    // show() returns right after this view, before its own reset of the request, so the request is
    // marked as done here.
    frame::appContext().refresh.lneuereintrag = false;
    return true;
}

// A view drawn from the list just built (the calendars) lies over it; choosing an entry there
// makes it the list's current and only ticked row.
void ListArea::showOverList(const lists::ListRequest& r) {
    viewRequest_ = r;
    views::ViewRequest vr;
    vr.list = &viewRequest_;
    vr.rows = rows_;
    // The callback looks up rows_ and model_ when an entry is chosen, not now, because the list
    // may have been replaced in the meantime. An id that is no longer listed is ignored.
    vr.choose = [this](qint64 id) {
        const int row = rows_ && model_ ? rows_->rowOf(id) : -1;
        if (row < 0)
            return;
        model_->setTicked({id});
        // If this moves the current row, changeRow() runs with the tick set above as its starting
        // point and has the details follow.
        form_.listGrid()->setCurrentIndex(model_->index(row, 0));
    };
    const views::ViewEntry* entry = views::viewFor(vr);
    // Views that replace the list were dealt with by showView() before the list was built; here
    // only those lying over it count.
    if (!entry || !entry->overList)
        return;
    views::ListView*& view = views_[entry->name];
    if (!view)
        view = entry->make(form_.viewArea());
    form_.showView(view);
    try {
        view->refresh(vr);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Ansicht konnte nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("nodeclick2"));
    }
}

// Builds the absence calendar directly as rows of day cells, for a group's month or a person's
// year. It bypasses the query builder, the cache and the stored column layout, so it sets the
// columns, widths, status text and refresh state itself.
void ListArea::showAbsenceGrid(qint64 nuser) {
    QTableView* grid = form_.listGrid();
    const PeriodState& period = form_.period();
    lists::AbsenceGrid calendar = lists::absenceGrid(form_.database(), nuser, period.akt_datum);
    // Only the rows are moved out; groupMonth and notice are still read from calendar further
    // down.
    processed_ = std::move(calendar.rows);
    rows_ = &processed_;
    shownName_.clear();
    gridKey_ = QStringLiteral("grid28");
    // The group's month shows the month picker, the person's year the year box.
    PeriodBox* box = form_.periodBox();
    for (QWidget* w : {static_cast<QWidget*>(box->links()), static_cast<QWidget*>(box->jahr()), static_cast<QWidget*>(box->rechts())})
        w->setVisible(!calendar.groupMonth);
    box->jahr()->setText(QString::number(period.akt_datum.year()));
    box->monatswahl()->setVisible(calendar.groupMonth);
    {
        const QSignalBlocker quiet(box->monatswahl());
        box->monatswahl()->setDate(period.akt_datum);
    }
    std::vector<lists::ColumnSetup> columns;
    int dayColumns = 0;
    for (const QString& name : processed_.names()) {
        lists::ColumnSetup c;
        c.name = name;
        c.caption = name;
        if (lists::isAbsenceDayColumn(name)) {
            c.colourCell = true;
            // Drops the first character of the column name and reads the rest as a number, which
            // also removes leading zeros: a name ending in 07 after its first letter gets the
            // caption 7.
            c.caption = QString::number(name.mid(1).toInt());
            ++dayColumns;
        } else if (name == QLatin1String("NAME")) {
            c.caption = QStringLiteral("Name");
        } else if (name == QLatin1String("cmonat")) {
            c.caption = QStringLiteral("Monat");
        } else {
            c.hidden = true;  // nmonat, njahr, per_nid
        }
        columns.push_back(std::move(c));
    }
    model_ = std::make_unique<lists::ResultTableModel>(*rows_, std::move(columns));
    grid->setModel(model_.get());
    // The name column is at least 80 wide and as wide as its longest name.
    int nameWidth = 80;
    // The label column holds names in a group's month and month names in a person's year, so the
    // one shown is measured. If it is missing the loop is skipped and the width stays at 80.
    const int nameColumn = processed_.column(calendar.groupMonth ? QStringLiteral("NAME") : QStringLiteral("cmonat"));
    for (int r = 0; nameColumn >= 0 && r < processed_.rowCount(); ++r)
        nameWidth = std::max(nameWidth, grid->fontMetrics().horizontalAdvance(processed_.value(r, nameColumn).toString()) + 12);
    // Shares out the width left beside the label, with one extra share kept free in a person's
    // year. For a viewport of 1000, a label of 80 and 31 day columns this gives 920 / 31 = 29 in
    // the month and 920 / 32 = 28 in the year. No day gets less than 16, so in a narrow window the
    // grid is wider than its viewport.
    const int dayWidth = dayColumns > 0 ? std::max(16, (grid->viewport()->width() - nameWidth) / (dayColumns + (calendar.groupMonth ? 0 : 1))) : 0;
    for (int c = 0; c < int(model_->columns().size()); ++c) {
        const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
        grid->setColumnHidden(c, s.hidden);
        if (!s.hidden)
            grid->setColumnWidth(c, s.colourCell ? dayWidth : nameWidth);
    }
    if (rows_->rowCount() > 0)
        grid->setCurrentIndex(model_->index(0, 0));
    grid->show();
    // A notice from the calendar takes precedence over the number of rows found.
    frame::setStatusText(!calendar.notice.isEmpty() ? calendar.notice
                         : rows_->rowCount() == 0 ? QStringLiteral("keine Datensätze gefunden")
                                                  : QStringLiteral("%1 Datensätze gefunden").arg(rows_->rowCount()));
    RefreshState& state = form_.refreshState();
    state.akt_typ = 28;
    state.gridHasSource = true;
    state.curergOpen = true;
    state.curergRows = rows_->rowCount();
}

// A case that shows a period control of its own shows it with the list date.
void ListArea::showCasePeriod(const lists::BuiltList& built) {
    PeriodBox* box = form_.periodBox();
    // An invalid list date is replaced by today, for display only; the window's period is left
    // unchanged.
    const QDate date = form_.period().akt_datum.isValid() ? form_.period().akt_datum : QDate::currentDate();
    // This method only adds controls. What showPeriod() has already shown for the type stays, even
    // if the built list does not ask for it.
    if (built.yearBox) {
        for (QWidget* w : {static_cast<QWidget*>(box->links()), static_cast<QWidget*>(box->jahr()), static_cast<QWidget*>(box->rechts())})
            w->setVisible(true);
        box->jahr()->setText(QString::number(date.year()));
    }
    if (built.datePicker) {
        const QSignalBlocker quiet(box->datumswahl());
        box->datumswahl()->setDate(date);
        box->datumswahl()->setVisible(true);
    }
}

void ListArea::showUserBox(int typeCode) {
    // The user box belongs to the lists filtered by user; type 26 only for those who may choose.
    const frame::AppContext& app = frame::appContext();
    const bool may = app.user.lpersonalabteilung || app.user.nuserlogin == 1 || app.user.labteilungsleiter;
    UserFilter* user = form_.userFilter();
    user->typeCode = typeCode;
    user->setVisible(typeCode == 521 || typeCode == 28 || (typeCode == 26 && may));
    form_.positionFilter()->setVisible(typeCode == 11);  // the order list's position filter
}

void ListArea::showNumberBox(const lists::ListRequest& r) {
    const bool articles = lists::isOneOf(r.typeCode, {2, 62, 63, 64});
    // The box stays visible over an empty list while it holds text; otherwise a number that finds
    // nothing would hide the box in which the user has to correct it. The rows must have been read
    // before this is called.
    const bool on = articles && r.on(kNumberSearch) && (rows_->rowCount() > 0 || !r.numberText.trimmed().isEmpty());
    form_.numberLabel()->setVisible(on);
    form_.numberBox()->setVisible(on);
}

// Runs after each change of ticks and once when a list has been filled. Where a detail builder
// exists the footer belongs to the details; otherwise the sums are worked out here from the ticked
// ids.
void ListArea::updateSums() {
    if (!model_ || !rows_)
        return;
    // With the detail builder the ticks rebuild the details, which set the footer themselves.
    if (lists::hasDetailBuilder()) {
        // While changeRow() sets new ticks it reloads the details itself at its end; refreshing
        // here too would build them twice for one click.
        if (!rowChanging_)
            detail_->refresh();
        return;
    }
    lists::SumRequest request;
    request.typeCode = typeCode_;
    request.priceVisible = priceVisible_;
    request.ticked = model_->ticked();
    request.db = &form_.database();
    try {
        showSums(lists::listSums(*rows_, request));
    } catch (const std::exception&) {
        // The footer is emptied on an error so that the sums of earlier ticks do not stand under
        // the list as if they were current.
        showSums({});
        frame::reportError(QStringLiteral("Die Summen der Liste konnten nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("nodeclick2"));
    }
}

void ListArea::showSums(const std::vector<QString>& captions) {
    const std::vector<QPushButton*>& labels = form_.sumLabels();
    bool changed = false;
    // Goes over the labels and not the captions: with three captions the first three labels show
    // them and the rest are emptied and hidden. Captions beyond the last label are ignored.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString text = i < captions.size() ? captions[i] : QString();
        const bool visible = !text.isEmpty();
        // True when a label is about to change between hidden and shown, the one case that alters
        // the layout. isHidden() is asked because isVisible() is also false for a label whose
        // window is not on screen yet.
        changed = changed || labels[i]->isHidden() == visible;
        labels[i]->setText(text);
        labels[i]->setIcon(QIcon());  // a contact's telephone or letter does not stay on the list's sums
        labels[i]->setToolTip(text.trimmed());
        labels[i]->setVisible(visible);
    }
    if (changed)
        form_.Resize();
}

// Puts the user's stored widths, order and visibility over the defaults. The layout is found by
// user, form, gridKey_ and typeCode_, so both members must already belong to the list shown.
void ListArea::applyLayout() {
    if (!model_)
        return;
    std::vector<ui::ColumnLayout> layout;
    try {
        layout = ui::ColumnLayoutStore(form_.database()).load(frame::appContext().user.nuserlogin, kForm, gridKey_, typeCode_);
    } catch (const std::exception&) {
        layout.clear();  // no stored layout: the columns keep their defaults
    }
    QTableView* grid = form_.listGrid();
    QHeaderView* header = grid->horizontalHeader();
    restoring_ = true;
    // Without a stored width a column fits its content.
    for (int c = 0; c < int(model_->columns().size()); ++c) {
        const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
        const bool stored = std::any_of(layout.begin(), layout.end(),
                                        [&](const ui::ColumnLayout& l) { return l.key == s.name && l.width > 0; });
        if (!stored && !s.hidden && !s.tick && s.fixedWidth == 0)
            grid->resizeColumnToContents(c);
    }
    // Entries are matched by column name, so a stored column the list no longer has is skipped. A
    // column hidden by its setup is skipped too, so that no stored layout can bring it into view.
    for (const ui::ColumnLayout& l : layout) {
        int c = -1;
        for (int i = 0; i < int(model_->columns().size()); ++i)
            if (model_->columns()[std::size_t(i)].name == l.key)
                c = i;
        if (c < 0 || model_->columns()[std::size_t(c)].hidden)
            continue;
        grid->setColumnHidden(c, !l.visible);
        if (l.width > 0)
            grid->setColumnWidth(c, l.width);
        // The position is read anew for each entry because every move shifts the neighbours: in A
        // B C, moving C to 0 gives C A B, and A is then at 1.
        const int from = header->visualIndex(c);
        if (l.position >= 0 && l.position < header->count() && from != l.position)
            header->moveSection(from, l.position);
    }
    restoring_ = false;
}

// Stores the layout as it stands in the header, called for each resize or move and once after the
// column dialog. Restoring a layout fires the same header signals, hence the test of restoring_.
void ListArea::saveLayout() {
    if (restoring_ || !model_)
        return;
    QTableView* grid = form_.listGrid();
    QHeaderView* header = grid->horizontalHeader();
    std::vector<ui::ColumnLayout> layout;
    for (int c = 0; c < int(model_->columns().size()); ++c) {
        const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
        if (s.hidden)
            continue;
        // Columns the user has hidden are stored as well, marked as not visible. Qt gives 0 as the
        // width of a hidden column, and applyLayout() passes over such a width.
        layout.push_back({s.name, header->visualIndex(c), grid->columnWidth(c), !grid->isColumnHidden(c)});
    }
    try {
        ui::ColumnLayoutStore(form_.database()).save(frame::appContext().user.nuserlogin, kForm, gridKey_, typeCode_, layout);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Spalten der Liste konnten nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("savegrid"));
    }
}

void ListArea::changeRow(const QModelIndex& current, const QModelIndex& previous) {
    if (!model_ || !rows_ || !current.isValid() || current.row() >= rows_->rowCount() || restoring_)
        return;
    // A move within the row already handled must not apply the tick rules a second time. Lists
    // without an id column skip this test, since there is nothing to compare.
    if (rows_->idColumn() >= 0 && !lists::rowChanged(letzteId_, rows_->id(current.row())))
        return;
    // The details follow after the ticks, by mouse at once, by keyboard once the user rests.
    struct Follow {
        DetailArea& detail;
        // Runs at each return below, so a list without a tick column or ids still gets its
        // details, and otherwise only after the new ticks are set.
        ~Follow() { detail.rowChanged(false); }
    } follow{*detail_};
    const auto& columns = model_->columns();
    const auto tick = std::find_if(columns.begin(), columns.end(), [](const lists::ColumnSetup& s) { return s.tick; });
    if (tick == columns.end() || rows_->idColumn() < 0)
        return;
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    lists::RowClick click;
    click.row = current.row();
    // The row left behind is handed over as the anchor, with -1 when there was none, as on the
    // first choice in a list.
    click.anchor = previous.isValid() ? previous.row() : -1;
    click.shift = keys.testFlag(Qt::ShiftModifier);
    click.ctrl = keys.testFlag(Qt::ControlModifier);
    click.onTickColumn = current.column() == int(tick - columns.begin());
    const std::vector<int> rows = lists::ticksAfterRowChange(*rows_, model_->tickedRows(), click);
    // The row change's own detail build (Follow) shows the new ticks.
    rowChanging_ = true;
    model_->setTickedRows(rows);
    rowChanging_ = false;
}

// Takes the month chosen in the picker into the window's period and, depending on the type,
// reloads just the details or the whole list. The request for fresh data is set in both cases.
void ListArea::monthChosen(const QDate& chosen) {
    const MonthPicked picked = monthPicked(typeCode_, chosen);
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.labfrageneu = true;
    PeriodState& period = form_.period();
    period.akt_datum = picked.aktDatum;
    period.akt_jahr = picked.aktJahr;
    form_.periodBox()->jahr()->setText(QString::number(picked.aktJahr));
    if (picked.detailsOnly) {
        detail_->followRow();
        return;
    }
    // show() sets noactivate after building a list so that the next activation does not build
    // again. It has to be cleared here, because this refresh is wanted.
    form_.refreshState().noactivate = false;
    flags.laktualisieren = flags.lneuereintrag = true;
    form_.aktualisieren();
}

bool ListArea::eventFilter(QObject* watched, QEvent* event) {
    // Notes which of the two search boxes lost the focus last, so that afterSearchRun() can return
    // to it. The filter answers false, so the box still handles the event itself.
    if (event->type() == QEvent::FocusOut)
        numberBoxLast_ = watched == form_.numberBox();
    return false;
}

// Tidies up after a search run: moves to a ticked row, brings back the horizontal position and
// returns the focus to the search box so that the user can go on typing.
void ListArea::afterSearchRun() {
    QTableView* grid = form_.listGrid();
    if (model_ && rows_ && rows_->rowCount() > 0 && rows_->idColumn() >= 0) {
        const auto& columns = model_->columns();
        const bool tickColumn = std::any_of(columns.begin(), columns.end(), [](const lists::ColumnSetup& s) { return s.tick; });
        const auto isTicked = [&](int r) { return model_->isTicked(r); };
        // If the list stands on an unticked first row while others are ticked, the first ticked
        // one becomes current: with rows 3 and 7 ticked, row 3. The column is kept.
        if (tickColumn && grid->currentIndex().row() == 0 && !isTicked(0))
            for (int r = 1; r < rows_->rowCount(); ++r)
                if (isTicked(r)) {
                    grid->setCurrentIndex(model_->index(r, grid->currentIndex().column()));
                    break;
                }
        // A re-sort keeps the column position of the previous run; a search starts at the left.
        QHeaderView* header = grid->horizontalHeader();
        QScrollBar* bar = grid->horizontalScrollBar();
        const auto first = [header] { return header->visualIndexAt(0); };
        // Scrolls one step at a time until the remembered column is leftmost. The bar may not get
        // that far, so the loop also ends when its value no longer changes, and after twice the
        // number of columns in any case: 20 steps for 10 columns. A remembered 0 scrolls nothing.
        for (int guard = 2 * header->count(); nleftcolumn_ > 0 && guard > 0 && first() != nleftcolumn_; --guard) {
            const int before = bar->value();
            bar->setValue(before + (first() < nleftcolumn_ ? bar->singleStep() : -bar->singleStep()));
            if (bar->value() == before)
                break;  // the edge of the list
        }
        // Keeps the column actually reached, not the one aimed at, as the position for the next
        // run.
        nleftcolumn_ = first();
    }
    QLineEdit* box = numberBoxLast_ ? form_.numberBox() : form_.findChild<QLineEdit*>(QStringLiteral("suchen"));
    // The number box may have been hidden by the list just built; the focus is then left where it
    // is.
    if (box && box->isVisible())
        box->setFocus();
}

void ListArea::chooseColumns(const QPoint&) {
    if (!model_)
        return;
    QTableView* grid = form_.listGrid();
    QHeaderView* header = grid->horizontalHeader();
    // The user's columns in display order; carried and "intern…" columns are not offered.
    std::vector<frame::ColumnInfo> offered;
    // Becomes the leftmost position of the offered columns, from which the chosen ones are lined
    // up later. With a tick column at 0 and offered columns at 1 to 3 it is 1, so the tick column
    // keeps its place.
    int firstPosition = header->count();
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        const lists::ColumnSetup& s = model_->columns()[std::size_t(c)];
        if (s.hidden || s.tick || s.caption.trimmed().startsWith(QStringLiteral("intern"), Qt::CaseInsensitive))
            continue;
        firstPosition = std::min(firstPosition, v);
        // A caption of one or two characters says little in the dialog, so the header's tooltip is
        // offered instead. If that is empty, the short caption is used after all.
        const QString caption = s.caption.trimmed().size() <= 2
                                    ? model_->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString()
                                    : s.caption;
        offered.push_back({!grid->isColumnHidden(c), caption.isEmpty() ? s.caption : caption, false, c, s.name});
    }
    const std::optional<frame::ColumnChoice> choice = frame::spalten(offered);
    if (!choice)
        return;
    std::vector<frame::ColumnInfo> chosen = choice->columns;
    if (choice->defaults) {
        chosen = offered;
        // The defaults are the columns in the order of the model, all visible; nummer holds the
        // model's column number. They are taken from the offered list, whatever was changed in the
        // dialog.
        std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.nummer < b.nummer; });
        for (frame::ColumnInfo& c : chosen)
            c.sichtbar = true;
    }
    // Hiding and moving columns would save the layout at each step, half done. The flag holds this
    // back, and saveLayout() is called once at the end.
    restoring_ = true;
    QStringList sort;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const int c = chosen[i].nummer;
        if (c < 0 || c >= header->count())
            continue;
        grid->setColumnHidden(c, !chosen[i].sichtbar);
        const int to = firstPosition + int(i);
        if (header->visualIndex(c) != to && to < header->count())
            header->moveSection(header->visualIndex(c), to);
        if (chosen[i].sortieren)
            sort << lists::sortItem(model_->columns()[std::size_t(c)].name, false);
    }
    restoring_ = false;
    saveLayout();
    // Columns marked for sorting replace the sort; without any the user's sort stays.
    const QString before = getsetting(nodeKey_.trimmed(), QString(), QStringLiteral("Sortierung")).toString();
    // The list is read again only if the sort really differs; changes to order or visibility
    // already show in the grid.
    if (sort.isEmpty() || sort.join(u';') == before)
        return;
    // Stored under the trimmed node key, the same key show() reads the sort from, so the
    // re-listing started next already uses it.
    savesetting(nodeKey_.trimmed(), sort.join(u';'), QStringLiteral("Sortierung"));
    input_->relistSoon();
}

}  // namespace mivo::navigator
