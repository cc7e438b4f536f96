/*
 * Carries out the main window's toolbar commands for the tree's current node and the list's
 * current or ticked rows. The constructor connects the bar's members by name, and a missing member
 * is passed over. A command usually takes the node from node() and its rows from currentId(),
 * marked() or ticked(), then opens an entry form or runs a service. Afterwards it either raises
 * refresh flags in the application context or rebuilds the list at once through relist(). The
 * list's own signal comes back to listed(), which fits the bar to the recycle bin or the ordinary
 * view. The focus watch and the planning view keep small states that later commands read.
 */
#include "navigator/EntryCommands.h"
#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "frame/forms/CloseWindows.h"
#include "frame/nav/Bezahlt.h"
#include "frame/rights/Rights.h"
#include "frame/text/Anzahl.h"
#include "schema/Fields.h"
#include "stock/StockSettings.h"
#include "navigator/EntryRunWindow.h"
#include "navigator/NodeCopy.h"
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ToolbarWidgets.h"
#include "navigator/UserFilter.h"
#include "navigator/entries/AbsenceCell.h"
#include "navigator/entries/CopyServices.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/entries/EntryCopy.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/entries/Nachkalk.h"
#include "navigator/entries/Papierkorb.h"
#include "navigator/services/EntryMove.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/NodeTag.h"
#include "navigator/services/OpenWindows.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/ToolButtons.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QSet>

#include <algorithm>

namespace F = mivo::fields;

namespace mivo::navigator {

namespace {
const QString kMivo = QStringLiteral("mivo");

// The entry windows open beside the main window, as the open-window check sees them.
std::vector<OpenWindow> openWindows(QWidget* main) {
    std::vector<OpenWindow> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The main window, hidden windows, popup menus and the window named "fortschritt" are no
        // entry windows and must not count as open ones.
        if (w == main || !w->isVisible() || qobject_cast<QMenu*>(w) || w->objectName() == u"fortschritt")
            continue;
        OpenWindow o;
        o.caption = w->windowTitle();
        o.tag = w->property("tag").toString();
        // Both callbacks hold the bare widget pointer, so the returned vector is good only while
        // these windows exist. Build it just before use, as loeschen() does, and do not store it.
        o.saveAll = [w] { return frame::saveForm(w); };
        o.release = [w] { w->close(); };
        out.push_back(o);
    }
    return out;
}

// The members the per-type switch decides the enabled state of on every listing.
bool switchDecidesEnabled(const QString& name) {
    // listed() asks this when the bin is left: a member named here keeps the state the switch has
    // just given it, while the others are enabled again. Upper and lower case do not matter. A
    // member the switch starts to decide must be added here, or leaving the bin would overrule it.
    for (const char* n : {"neu", "bearbeiten", "suchen", "kalender", "planung"})
        if (name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

// One instance per window: a direct child with the known object name is returned as it is, so a
// second call does not connect the buttons twice and run each command twice per click. A new
// instance gets the window as its QObject parent and is deleted with it.
EntryCommands& EntryCommands::attach(Hauptfrm& window) {
    if (auto* existing = window.findChild<EntryCommands*>(QStringLiteral("entryCommands"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new EntryCommands(window);
}

// Connects a plain command without arguments. A button the bar does not have is skipped silently,
// so a misspelt name shows only as a button that does nothing. The names are read as UTF-8 because
// some carry umlauts.
void EntryCommands::connectButton(const char* name, void (EntryCommands::*command)()) {
    if (QPushButton* b = window_.toolbar().button(QString::fromUtf8(name)))
        connect(b, &QPushButton::clicked, this, command);
}

EntryCommands::EntryCommands(Hauptfrm& window) : QObject(&window), window_(window) {
    // attach() finds the instance by exactly this name; change both together.
    setObjectName(QStringLiteral("entryCommands"));
    connectButton("neu", &EntryCommands::neu);
    connectButton("bearbeiten", &EntryCommands::bearbeiten);
    connectButton("neuepos2", &EntryCommands::neuePosition);
    connectButton("löschen", &EntryCommands::loeschen);
    connectButton("verschieben", &EntryCommands::verschieben);
    connectButton("wiederherstellen", &EntryCommands::wiederherstellen);
    connectButton("nachkalk", &EntryCommands::nachkalkulation);
    connectButton("quotierung", &EntryCommands::quotierung);
    connectButton("plan", &EntryCommands::wochenplanung);
    // `activegrid`: which of the two lists the user worked in last.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Null means that no widget has the focus now, for instance because another application
        // came to the front. The last answer stays.
        if (!now)
            return;
        // Focus may sit on the grid itself or on a child such as its viewport or an editor; both
        // count. Focus anywhere else, such as on the toolbar button just clicked, changes nothing,
        // so quotierung() still learns which grid was used before the click.
        const auto in = [now](const QWidget* grid) { return grid && (grid == now || grid->isAncestorOf(now)); };
        if (in(window_.haupt().detailGrid()))
            positionenAktiv_ = true;
        else if (in(window_.haupt().listGrid()))
            positionenAktiv_ = false;
    });
    connectButton("Basebutton8", &EntryCommands::abrufauftrag);
    connectButton("uebertrag", &EntryCommands::uebertraege);
    connectButton("Basebutton70", &EntryCommands::exportCsv);
    connectButton("datev", &EntryCommands::fibuUebergabe);
    connectButton("Basebutton17", &EntryCommands::bezahlt);
    connectButton("Basebutton5", &EntryCommands::lagerbuchungen);
    connectButton("umbuchung", &EntryCommands::umbuchung);
    connectButton("wareneingang", &EntryCommands::wareneingang);
    connectButton("Basebutton6", &EntryCommands::rechnungspruefung);
    connectButton("Basebutton24", &EntryCommands::rechnungspruefung);
    connectButton("Basebutton38", &EntryCommands::einkauf);
    connectButton("preise", &EntryCommands::preiseAktualisieren);
    connectButton("Basebutton3", &EntryCommands::bestaendeErfassen);
    // These four buttons share erstellen() and differ only in the number passed. The lambda copies
    // nstatus into a capture of its own, since the loop's binding is gone by the time of the
    // click.
    for (const auto& [name, nstatus] : {std::pair{"materialanfargen", 119}, std::pair{"Basebutton12", 112}, std::pair{"brennanfrage", 665},
                                        std::pair{"brennauftrag", 666}})
        if (QPushButton* b = window_.toolbar().button(QString::fromUtf8(name)))
            connect(b, &QPushButton::clicked, this, [this, nstatus = nstatus] { erstellen(nstatus); });
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("kopieren")))
        connect(b, &QPushButton::clicked, this, [this] { kopieren(false); });
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("revision")))
        connect(b, &QPushButton::clicked, this, [this] { kopieren(true); });
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("Basebutton47")))
        connect(b, &QPushButton::clicked, this, [this] { datevImport(false); });
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("Basebutton35")))
        connect(b, &QPushButton::clicked, this, [this] { datevImport(true); });
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("papierkorb")))
        connect(b, &QPushButton::clicked, this, [this](bool on) { papierkorb(on); });
    if (auto* group = window_.toolbar().findChild<ToolbarOptionGroup*>(QStringLiteral("kalender"))) {
        // The stored choice is put back before the signal is connected, so restoring it cannot run
        // kalender() and rebuild the list during construction. The planning group below keeps the
        // same order.
        group->setValue(frame::getsetting(QStringLiteral("kalender"), QStringLiteral("4")).toString().toInt());
        connect(group, &ToolbarOptionGroup::clicked, this, &EntryCommands::kalender);
    }
    if (auto* group = window_.toolbar().findChild<ToolbarOptionGroup*>(QStringLiteral("planung"))) {
        planView_ = frame::getsetting(QStringLiteral("zeitenplan"), QStringLiteral("1")).toString().toInt();
        group->setValue(planView_);
        connect(group, &ToolbarOptionGroup::clicked, this, &EntryCommands::planung);
    }
    // The table-driven commands. A name may belong to a button or to an option group, so both are
    // looked up. The lambda copies the function and the caption and does not depend on the table's
    // entry later.
    for (const MemberCommand& c : memberCommands()) {
        // A member that fails (a database gone, a file refused) is told and logged; the window
        // stays and the next command runs.
        const auto ausfuehren = [this, click = c.click, caption = c.caption] {
            // Qt does not support exceptions leaving a slot, so they have to end here. Only types
            // derived from std::exception are caught.
            try {
                click(*this);
            } catch (const std::exception&) {
                frame::reportError(QStringLiteral("„%1“ konnte nicht ausgeführt werden.").arg(caption), std::current_exception(),
                                   QStringLiteral("stdtoolbar2"));
            }
        };
        if (QPushButton* b = window_.toolbar().button(c.name); b && c.click)
            connect(b, &QPushButton::clicked, this, ausfuehren);
        // An option group starts on the list's view and runs its command on every choice.
        if (auto* group = window_.toolbar().findChild<ToolbarOptionGroup*>(c.name); group && c.click) {
            group->setValue(area().view2());
            connect(group, &ToolbarOptionGroup::clicked, this, ausfuehren);
        }
    }
    // After the window's own switch of the bar for the node.
    connect(&window_.haupt(), &MainForm::listed, this, &EntryCommands::listed);
}

ListArea& EntryCommands::area() const { return ListArea::of(window_.haupt()); }

// A snapshot of the tree's current node, taken anew by each command. Without a tree or a current
// item the result has a null item and otherwise default values, so callers that need a node test
// n.item first. The item is a bare pointer into the tree and should not be kept past a rebuild of
// the tree.
EntryCommands::Node EntryCommands::node() const {
    Node n;
    FolderTree* tree = window_.haupt().tree();
    n.item = tree ? tree->currentItem() : nullptr;
    if (!n.item)
        return n;
    const NodeTag tag = NodeTag::parse(FolderTree::tagOf(n.item));
    n.typeCode = tag.typeCode;
    n.key = FolderTree::keyOf(n.item);
    n.table = tag.table;
    n.idField = tag.idField;
    n.folder = tag.folderId;
    // May be null when the registry has no row for this type and key; formThere() and loeschen()
    // test for that before reading it.
    n.row = registryRowOf(window_.haupt().registry(), tag.typeCode, n.key);
    n.rightsKey = rightsKeyOf(n.row, n.key);
    return n;
}

// The id of the row a command works on, in three steps: the current row, else the first ticked row
// in list order, else 0. Zero therefore means "no entry" to the callers, as it does for a list
// without an id column.
qint64 EntryCommands::currentId() const {
    const lists::ResultSet* rows = area().rows();
    if (!rows || rows->idColumn() < 0)
        return 0;
    const QModelIndex current = window_.haupt().listGrid()->currentIndex();
    if (current.isValid() && current.row() < rows->rowCount())
        return rows->id(current.row());
    // Re-setting the ticks resets the grid's model and with it the current row; the row the
    // user chose is then the first ticked one.
    const std::vector<qint64> marked = area().model() ? area().model()->ticked() : std::vector<qint64>{};
    // The search runs over the rows and not over the ticks, so the topmost ticked row wins. With
    // rows 10, 20, 30 and the ticks 30 and 10, the result is 10.
    for (int r = 0; r < rows->rowCount(); ++r)
        if (std::find(marked.begin(), marked.end(), rows->id(r)) != marked.end())
            return rows->id(r);
    return 0;
}

// Gives the grid a current row again when it has lost it, so that code reading the current index,
// such as currentRow(), sees the row currentId() would name. A valid current row is left alone,
// and without any tick nothing happens.
void EntryCommands::holdCurrent() {
    QTableView* grid = window_.haupt().listGrid();
    const lists::ResultSet* rows = area().rows();
    if (grid->currentIndex().isValid() || !rows || !area().model())
        return;
    // The index is invalid at this point, so currentId() can only answer with the first ticked row
    // or 0.
    const int row = rows->rowOf(currentId());
    if (row < 0)
        return;
    // Quietly: a row change would tick anew.
    const QSignalBlocker quiet(grid->selectionModel());
    grid->setCurrentIndex(area().model()->index(row, 0));
}

// The current row as column name to value. Unlike currentId() it does not fall back on the ticks,
// so callers that may have lost the current row call holdCurrent() first. It is empty without a
// current row, and a missing column reads as an invalid value, which converts to 0. Where two
// columns share a name, the later one wins.
QVariantMap EntryCommands::currentRow() const {
    QVariantMap out;
    const lists::ResultSet* rows = area().rows();
    const QModelIndex current = window_.haupt().listGrid()->currentIndex();
    if (!rows || !current.isValid() || current.row() >= rows->rowCount())
        return out;
    // Goes through the result set and not the grid's columns, so internal columns can be looked up
    // by name too.
    for (int c = 0; c < rows->names().size(); ++c)
        out.insert(rows->names().at(c), rows->value(current.row(), c));
    return out;
}

// Finds the day under the grid's current cell on a month view, recognised by the column "nmonat".
// Any other list gives nullopt, which tells the callers to work with entry ids as usual. A value
// is returned even when no day was hit, so bearbeiten() also checks the day.
std::optional<navigator::AbsenceCell> EntryCommands::absenceCell() const {
    const lists::ResultSet* rows = area().rows();
    if (!rows || rows->column(QStringLiteral("nmonat")) < 0)
        return std::nullopt;
    QTableView* grid = window_.haupt().listGrid();
    const QModelIndex current = grid->currentIndex();
    const QVariantMap row = currentRow();
    // The grid's active column as the user sees it, counted from 1.
    const int column = current.isValid() ? grid->horizontalHeader()->visualIndex(current.column()) + 1 : 0;
    const qint64 nuser = window_.haupt().userFilter() ? window_.haupt().userFilter()->nuser() : 0;
    // Only the year is taken from this date. The month comes from the row.
    const QDate date = window_.haupt().period().akt_datum.isValid() ? window_.haupt().period().akt_datum : QDate::currentDate();
    return navigator::absenceCell(column, nuser, row.value(F::person::per_nid).toLongLong(), date.year(),
                            row.value(QStringLiteral("nmonat")).toInt());
}

// The rows for commands that accept a single current row as well: the ticked ones, else the
// current one, else an empty vector. Commands that must not touch an unticked row use marked()
// instead.
std::vector<qint64> EntryCommands::ticked() const {
    std::vector<qint64> ids = marked();
    if (ids.empty())
        if (const qint64 id = currentId(); id != 0)
            ids.push_back(id);
    return ids;
}

// Only the ticked entries, without falling back on the current row. Each id appears once, even
// when the list shows the entry in several rows: with the ticked rows 7, 5, 7 the result is 7, 5.
std::vector<qint64> EntryCommands::marked() const {
    std::vector<qint64> ids;
    if (const lists::ResultTableModel* model = area().model()) {
        // In list order, as the user sees them.
        const lists::ResultSet& rows = *area().rows();
        const std::vector<qint64> marked = model->ticked();
        // A list without an id column gives no ids at all. The test stands in the loop's condition
        // so that id() is not asked for in that case.
        for (int r = 0; rows.idColumn() >= 0 && r < rows.rowCount(); ++r)
            if (std::find(marked.begin(), marked.end(), rows.id(r)) != marked.end() &&
                std::find(ids.begin(), ids.end(), rows.id(r)) == ids.end())
                ids.push_back(rows.id(r));
    }
    return ids;
}

// Also handed to the start form and to the deletion as their callback, so a failed lookup there
// counts as a refusal too instead of breaking off the command.
bool EntryCommands::right(const QString& key, int n) const {
    try {
        return frame::berechtigung(key, n);
    } catch (const std::exception&) {
        return false;  // without the rights tables nothing beyond the list itself
    }
}

// Whether the node's entry form can be opened. A refusal is told to the user here, so callers
// simply stop on false without a message of their own.
bool EntryCommands::formThere(const Node& n) const {
    const QString form = n.row ? n.row->formular.trimmed() : QString();
    if (form.isEmpty() || !nav::entryFormRegistered(form)) {
        frame::basemsgbox(entries::serviceMissingText(form.isEmpty() ? QStringLiteral("Formular") : form), frame::IconExclamation, kMivo);
        return false;
    }
    return true;
}

// Collects what the form needs to know about the node, the list and the user. The id is the entry
// to open; neu() passes -1 for a new one.
void EntryCommands::startForm(const Node& n, qint64 id, bool modal) {
    StartFormContext ctx;
    ctx.db = &window_.haupt().database();
    ctx.registry = &window_.haupt().registry();
    ctx.akt_typ = n.typeCode;
    ctx.akt_key = n.rightsKey;
    ctx.nodeKey = n.key;
    ctx.akt_kat = n.folder;
    ctx.nuser = frame::appContext().user.nuserlogin;
    ctx.mainWindow = true;
    ctx.berechtigung = [this](const QString& key, int r) { return right(key, r); };
    ctx.hasInterneId = area().rows() && area().rows()->idColumn() >= 0;
    // ticked() falls back on the current row, so "marked" may hold one entry although nothing is
    // ticked.
    for (qint64 t : ticked())
        ctx.marked << t;
    ctx.currentRow = currentRow();
    ctx.akt_datum = window_.haupt().period().akt_datum;
    // Lets the form copy an entry by the same way as the copy button, but without questions. The
    // lambda keeps its own copy of the node, since the parameter is only a reference. The form
    // gets the new entry's id, or 0 when nothing was copied.
    ctx.copyDefaultDocument = [this, n](qint64 source) { return kopierenAus(n, {source}, false, true); };
    startform(ctx, id, modal);
}

// Rebuilds the list at once, while commands that only raise flags leave it to a later refresh.
// With `full` the request for a new query is raised as well; without it a request raised earlier
// stays in force, since nothing is cleared here.
void EntryCommands::relist(bool full) {
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.laktualisieren = true;
    if (full)
        flags.labfrageneu = true;
    window_.haupt().refreshState().noactivate = false;
    // The list comes back on the row the command started from.
    holdCurrent();
    window_.haupt().gridrefresh();
}

void EntryCommands::neu() {
    const Node n = node();
    window_.haupt().refreshState().noactivate = false;
    if (!n.item || !formThere(n))
        return;
    // The main window takes no input while the form is being started, so a second click cannot
    // start another one.
    window_.haupt().setEnabled(false);
    startForm(n, -1, false);
    window_.haupt().setEnabled(true);
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.lneuereintrag = true;
    flags.laktualisieren = true;
    flags.lformunload = true;
}

// Opens the current entry, by one of three ways: the day under the cell on a month view, the
// document or purchase position behind a complaint, or the node's own form. The refresh flag is
// raised at the end even when no form could be opened.
void EntryCommands::bearbeiten() {
    window_.haupt().refreshState().noactivate = false;
    const Node n = node();
    if (!n.item)
        return;
    // Has to come before currentRow() and absenceCell(), which both read the grid's current index
    // and know no fallback.
    holdCurrent();
    const QVariantMap row = currentRow();
    // On a month view the clicked day's planned vacation opens, or a new one of that day.
    if (const std::optional<navigator::AbsenceCell> cell = absenceCell(); cell && cell->day.isValid()) {
        if (navigator::absenceLookupThere(QStringLiteral("Bearbeiten"))) {
            // The lookup's task is passed on together with the day and the person, so the form has
            // both at hand when it starts a new vacation.
            const qint64 task = navigator::absenceTaskLookup()(window_.haupt().database(), cell->person, cell->day, false);
            nav::openEntryForm({QStringLiteral("urlaub"), {task, cell->day, QString(), cell->person}, true, false});
        }
        frame::appContext().refresh.laktualisieren = true;
        return;
    }
    if (n.typeCode == -9011 || n.typeCode == -9012) {
        // The complaints of positions open the document, or the purchase position.
        const bool sales = n.typeCode == -9011;
        // The id comes from a column of the row and not from the list's own id. A row without a
        // value there gives 0, and nothing opens.
        const qint64 id = row.value(sales ? QStringLiteral("interne_aufid") : QStringLiteral("interne_bdtid")).toLongLong();
        if (id != 0)
            nav::openEntryForm({sales ? QStringLiteral("auftrag") : QStringLiteral("position2"), {id}, false, false});
    } else if (area().rows() && area().rows()->idColumn() >= 0) {
        // The list -9777 opens the entry named in "interne_aufid": a row with the list id 12 and
        // the value 40 there opens 40. Other lists open their own id.
        const qint64 id = n.typeCode == -9777 ? row.value(QStringLiteral("interne_aufid")).toLongLong() : currentId();
        if (id != 0 && formThere(n))
            startForm(n, id, false);
    }
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lformunload = true;
}

void EntryCommands::neuePosition() {
    // A hidden or disabled button does nothing, also when the click comes from a key.
    QPushButton* b = window_.toolbar().button(QStringLiteral("neuepos2"));
    // isHidden() is true only for a button hidden itself. isVisible() would also be false when
    // merely a parent is hidden, and would then block the key.
    if (!b || b->isHidden() || !b->isEnabled())
        return;
    const Node n = node();
    if (!n.item)
        return;
    holdCurrent();
    const qint64 id = currentId();
    if (id == 0)
        return;
    nav::openEntryForm({QStringLiteral("position2"), {0, id}, true, false});
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.lneuereintrag = true;
    flags.laktualisieren = true;
    window_.haupt().refreshState().noactivate = false;
}

void EntryCommands::lagerbuchungen() {
    holdCurrent();
    const qint64 id = currentId();
    // Without an entry the form still opens; it then receives false in place of an id.
    nav::openEntryForm({QStringLiteral("bestandsbuchung"), {id != 0 ? QVariant(id) : QVariant(false)}, false, false});
    frame::appContext().refresh.laktualisieren = true;
}

void EntryCommands::umbuchung() {
    frame::RefreshRequests& flags = frame::appContext().refresh;
    // Raised before the form opens, so both requests already stand while it is being started.
    flags.laktualisieren = true;
    flags.lbaumaktualisieren = true;
    nav::openEntryForm({QStringLiteral("umbuchung"), {}, false, false});
}

void EntryCommands::preiseAktualisieren() {
    const lists::ResultSet* rows = area().rows();
    if (!rows)
        return;
    const lists::ResultTableModel* model = area().model();
    if (!model)
        return;
    // The ticked rows, each a parcel of its own: an article in two places is two rows.
    const int spalte = rows->column(QStringLiteral("intern_alaid"));
    // Collected by row and not through marked(), which would merge the rows of one article. A
    // missing column or an empty cell is entered as 0, so such a row still counts in the question
    // and the progress but is skipped in the run.
    std::vector<qint64> eintraege;
    for (int r : model->tickedRows())
        eintraege.push_back(spalte >= 0 ? rows->value(r, spalte).toLongLong() : 0);
    if (eintraege.empty())
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich %1 aktualisieren?").arg(frame::eintraege(qint64(eintraege.size()))),
                          frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Aktualisieren")) != frame::ResultYes)
        return;
    // With the ticked values 4, 0, 4 the question names three entries, the status runs from 1/3 to
    // 3/3, and the form is called twice, both times for 4.
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        frame::setStatusText(QStringLiteral("%1/%2").arg(i + 1).arg(eintraege.size()));
        // A row of free stock names no entry.
        if (eintraege[i] > 0)
            nav::openEntryForm({QStringLiteral("artlager"), {eintraege[i], 0, true}, true, false});
    }
    frame::setStatusText(QString());
    // The list shows the new prices at once.
    relist(false);
}

void EntryCommands::bestaendeErfassen() {
    nav::openEntryForm({QStringLiteral("bestände"), {}, true, false});
    frame::appContext().refresh.laktualisieren = true;
}

// Builds the request from the node, the rows and the settings and leaves the deletion to
// eintragLoeschen(). Rights, open windows and the choice of another entry are passed as callbacks,
// so the service can ask for them when it needs them.
void EntryCommands::loeschen() {
    const Node n = node();
    if (!n.item || n.table.isEmpty())
        return;
    DeleteRequest r;
    r.listType = n.typeCode;
    r.table = n.table;
    r.keyField = n.idField;
    r.rightsKey = n.rightsKey;
    r.shownFolder = n.folder;
    r.weitere = n.row ? n.row->weitere : QStringList();
    // With nothing ticked this is the current row.
    r.ids = ticked();
    r.fibu = fibuSetting(0);
    r.productionChanges = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1";
    r.stockSettings = stock::readPostingSettings();
    r.taskServer = frame::getsetting(QStringLiteral("tobitaufgaben"), QStringLiteral("0")).toString().trimmed() == u"1";
    r.absence = absenceCell();
    if (r.absence)
        r.ids.clear();  // the calendar's rows are days, not entries
    r.berechtigung = [this](const QString& key, int number) { return right(key, number); };
    // The windows are collected when the service asks and not when the request is built, so the
    // callbacks refer to windows open at that moment.
    r.checkOpenWindows = [this] { return checkopenwindows(openWindows(&window_)); };
    r.pickEntry = [this](int type) {
        // Cleared first, so that a picker closed without a choice does not return the number of an
        // earlier one.
        frame::appContext().pick = {};
        openPicker(window_.haupt().database(), window_.haupt().registry(), type, &window_);
        return frame::appContext().pick.nnummer;
    };
    // Declared in the command itself, so the progress window lives until the service has returned
    // and its callback stays usable throughout.
    EntryRunWindow run(QStringLiteral("Einträge löschen"), &window_);
    r.progress = run.progress();
    window_.haupt().setEnabled(false);
    const DeleteOutcome out = eintragLoeschen(window_.haupt().database(), r, frame::appContext().user.nuserlogin);
    window_.haupt().setEnabled(true);
    if (!out.status.isEmpty())
        window_.toolbar().setStatus(out.status);
    // Removed references change the list as well, even when no entry was deleted. If nothing
    // changed, the list and its ticks stay as they are.
    if (out.deleted > 0 || out.referencesRemoved > 0)
        relist(false);
}

void EntryCommands::bezahlt() {
    const Node n = node();
    if (!n.item)
        return;
    EntryRunWindow run(QStringLiteral("Rechnungen/Gutschriften auf bezahlt setzen"), &window_);
    const entries::EntryProgress progress = run.progress();
    // Uses marked() and not ticked(): a row that is merely current must not be set to paid.
    nav::bezahltSetzen(n.typeCode, marked(), [&progress](int done, int total) { return entries::goOn(progress, done, total); });
    frame::appContext().refresh.lneuereintrag = true;
    relist(true);
}

// `erstellen(nstatus)`: the marked order bills of material (else the current one) handed to
// the requests routine; the list shows their new states on return.
void EntryCommands::erstellen(int nstatus) {
    // The form gets two arguments, the number and the ids as one nested list. With 119 and the
    // ticked rows 7 and 9 they are 119 and [7, 9].
    QVariantList ids;
    for (const qint64 id : ticked())
        ids << id;
    if (ids.isEmpty())
        return;
    nav::openEntryForm({QStringLiteral("matanf"), {nstatus, ids}, false, false});
    frame::appContext().refresh.laktualisieren = true;
}

// The goods receipt of the current order; the list and tree are refreshed on return.
void EntryCommands::wareneingang() {
    // One entry only: the current row counts, and ticks matter only when there is no current row.
    const qint64 id = currentId();
    if (id == 0)
        return;
    nav::openEntryForm({QStringLiteral("wareneingang"), {id}, false, false});
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lbaumaktualisieren = true;
}

// Opens the invoice check for one document or for several ticked ones. Several must come from the
// same supplier, otherwise the command stops with a message before any form opens.
void EntryCommands::rechnungspruefung() {
    window_.haupt().refreshState().noactivate = false;
    const qint64 id = currentId();
    if (id == 0)
        return;
    const std::vector<qint64> ids = marked();
    if (const lists::ResultSet* rows = area().rows(); rows && ids.size() > 1) {
        // Suppliers are compared by their trimmed text, so differing blanks at the ends do not
        // make two of one. Without the column nothing is collected and nothing refused.
        const int spalte = rows->column(QStringLiteral("lieferant"));
        QSet<QString> lieferanten;
        for (int r = 0; spalte >= 0 && r < rows->rowCount(); ++r)
            if (std::find(ids.begin(), ids.end(), rows->id(r)) != ids.end())
                lieferanten.insert(rows->value(r, spalte).toString().trimmed());
        if (lieferanten.size() > 1) {
            frame::basemsgbox(QStringLiteral("Nur für Bestellungen desselben Lieferanten möglich"), frame::IconStop);
            return;
        }
    }
    QVariantList aid;
    for (const qint64 m : ids)
        aid << m;
    // One marked row is the document checked, whichever row is current.
    const qint64 geprueft = ids.size() > 1 ? qint64(0) : ids.size() == 1 ? ids.front() : id;
    nav::openEntryForm({QStringLiteral("rechnungspruefung"), {geprueft, aid}, false, false});
    frame::appContext().refresh.laktualisieren = true;
}

void EntryCommands::kopieren(bool revision) {
    const Node n = node();
    if (!n.item || n.table.isEmpty())
        return;
    kopierenAus(n, ticked(), revision, false);
}

// Shared by the copy button, the revision button and the form's own copying of a default document.
// Returns the id of the last copy, or 0 when none was made; in that case neither the list nor the
// current id is touched.
qint64 EntryCommands::kopierenAus(const Node& n, std::vector<qint64> ids, bool revision, bool ohneFragen) {
    entries::CopyRequest r = nodeCopyRequest(n.item, window_.haupt().registry(), std::move(ids), revision, ohneFragen);
    EntryRunWindow run(revision ? QStringLiteral("Revisionen erstellen") : QStringLiteral("Einträge kopieren"), &window_);
    r.progress = run.progress();
    window_.haupt().setEnabled(false);
    const entries::CopyOutcome out = entries::eintragKopieren(window_.haupt().database(), r, frame::appContext().user.nuserlogin);
    window_.haupt().setEnabled(true);
    if (out.copies.empty())
        return 0;
    // The list comes back on the (last) copy.
    frame::appContext().nav.akt_nid = out.copies.back();
    frame::appContext().refresh.lneuereintrag = true;
    relist(out.refreshList);
    // The form opens only after the list has been rebuilt. The current id is then set to the
    // opened entry, after the call, so this value stands at the end.
    if (out.openForm != 0 && formThere(n)) {
        startForm(n, out.openForm, false);
        frame::appContext().nav.akt_nid = out.openForm;
    }
    return out.copies.back();
}

// Moves the ticked entries, else the current one. The target is not part of the request built
// here.
void EntryCommands::verschieben() {
    const Node n = node();
    if (!n.item)
        return;
    MoveRequest r;
    r.listType = n.typeCode;
    r.shownFolder = n.folder;
    const lists::ResultSet* rows = area().rows();
    const int main = rows ? rows->column(QStringLiteral("intern_nansprech")) : -1;
    for (qint64 id : ticked()) {
        // The main address stays 0 when the list has no column "intern_nansprech" or the row is
        // not found.
        MoveEntry e{id, 0};
        if (main >= 0)
            if (const int at = rows->rowOf(id); at >= 0)
                e.mainAddress = rows->value(at, main).toLongLong();
        r.entries.push_back(e);
    }
    window_.haupt().setEnabled(false);
    const MoveOutcome out = eintragVerschieben(window_.haupt().database(), window_.haupt().registry(), r, frame::appContext().user.nuserlogin);
    window_.haupt().setEnabled(true);
    if (out.moved > 0)
        relist(out.refreshList);
}

bool EntryCommands::binView() const { return area().deletedView(); }

// Switches the list between ordinary and deleted entries. Without a current node the bin cannot be
// entered, and the button is set back because the click has already checked it. setChecked() does
// not send clicked(), so this does not call the command again.
void EntryCommands::papierkorb(bool on) {
    const Node n = node();
    if (QPushButton* b = window_.toolbar().button(QStringLiteral("papierkorb")))
        b->setChecked(on && n.item);
    area().setDeletedView(on && n.item ? n.key : QString());
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.laktualisieren = true;
    flags.labfrageneu = true;
    relist(true);
}

// Runs after a listing, when the window has already switched the bar for the node, and lays the
// bin's state over it or takes it off again.
void EntryCommands::listed() {
    ToolbarModel& bar = window_.toolbar().model();
    const bool bin = area().deletedView();
    if (bin) {
        ButtonState s;
        // An empty bin counts as no list: the loop below then disables the members not marked as
        // always enabled, and buttonrefresh() is left out.
        s.hasList = area().rows() && area().rows()->rowCount() > 0;
        s.recycleBin = true;
        bar.lock();
        // Without a list the bin still offers to leave it.
        if (!s.hasList)
            for (ToolbarMember& m : bar.members())
                if (!m.lAlwaysEnabled)
                    m.enabled = false;
        bar.unlock();
        if (s.hasList)
            buttonrefresh(bar, s, false);
        // Comes after the loop and buttonrefresh(), since either may have disabled the button, and
        // the user could then not leave the bin.
        bar.setEnabled(QStringLiteral("papierkorb"), true);
    } else {
        // binShown_ still holds the state of the previous listing here, so the members are enabled
        // again only on the first listing after the bin. Doing this on later listings would
        // overrule what was disabled for other reasons.
        if (binShown_) {
            // Leaving the bin: the members the bin view disabled come back; the per-type switch
            // has just decided the others for this node.
            for (ToolbarMember& m : bar.members())
                if (!switchDecidesEnabled(m.name))
                    m.enabled = true;
        }
        bar.setVisible(QStringLiteral("wiederherstellen"), false);
        if (QPushButton* b = window_.toolbar().button(QStringLiteral("papierkorb")))
            b->setChecked(false);
    }
    // Stored only after the comparison above; set any earlier, leaving the bin would go unnoticed.
    binShown_ = bin;
    window_.toolbar().Refresh();
}

// Works only in the bin view, so a call from elsewhere cannot reach entries that are not shown as
// deleted.
void EntryCommands::wiederherstellen() {
    const Node n = node();
    if (!n.item || !binView())
        return;
    RestoreRequest r;
    r.listType = n.typeCode;
    r.table = n.table;
    r.keyField = n.idField;
    r.ids = ticked();
    r.stockSettings = stock::readPostingSettings();
    // As in loeschen(), the rows of a month view are days, so the cell replaces the ids.
    r.absence = absenceCell();
    if (r.absence)
        r.ids.clear();
    EntryRunWindow run(QStringLiteral("Einträge wiederherstellen"), &window_);
    r.progress = run.progress();
    // The qualifier is needed: inside the class the plain name means this member function and
    // hides the service of the same name.
    const RestoreOutcome out = navigator::wiederherstellen(window_.haupt().database(), r, frame::appContext().user.nuserlogin);
    if (out.restored > 0)
        window_.toolbar().setStatus(frame::eintraege(out.restored) + QStringLiteral(" wiederhergestellt"));
    relist(true);
}

void EntryCommands::nachkalkulation() {
    const std::vector<qint64> orders = ticked();
    navigator::nachkalk(window_.haupt().database(), orders, frame::appContext().user.nuserlogin,
                  [this](const QString& text) { window_.toolbar().setStatus(text); });
    // The calculation writes its progress into the status text, which is emptied once it is done.
    window_.toolbar().setStatus(QString());
    window_.haupt().refreshState().noactivate = false;
    relist(true);
}

void EntryCommands::quotierung() {
    // The position grid's last use decides: if the user worked there, the form for the current
    // position opens, otherwise the general one without arguments. The flag comes from the focus
    // watch in the constructor.
    if (positionenAktiv_) {
        const qint64 position = frame::appContext().pick.npos;
        nav::openEntryForm({QStringLiteral("quotproz"), {position}, true, false});
    } else {
        nav::openEntryForm({QStringLiteral("quotierung"), {}, true, false});
    }
    relist(true);
}

// "Wochenplanung": the ticked planning rows into a week and group.
void EntryCommands::wochenplanung() {
    frame::appContext().refresh.laktualisieren = true;
    QVariantMap answer;
    nav::runSubsystem(QStringLiteral("plan"), {}, answer);
    relist(true);
}

// The person list names the person; in a person's day list the form takes the list's owner.
void EntryCommands::uebertraege() {
    const qint64 person = node().typeCode == 8 ? currentId() : 0;
    nav::openEntryForm({QStringLiteral("zeitübertrag"), {person}, false, false});
}

void EntryCommands::einkauf() {
    if (const qint64 id = currentId(); id != 0)
        nav::openEntryForm({QStringLiteral("einkauf"), {id}, false, false});
}

// Runs in two stages: the subsystem takes over the positions and answers with the order, then the
// order form opens. If the subsystem does not run or names no order, the command ends without
// touching the list.
void EntryCommands::abrufauftrag() {
    const qint64 id = currentId();
    if (id == 0)
        return;
    QVariantMap answer;
    if (!nav::runSubsystem(QStringLiteral("posueber"), {{QStringLiteral("id"), id}, {QStringLiteral("nadtid"), 0}, {QStringLiteral("typ"), 11},
                                                   {QStringLiteral("lpos"), false}},
                      answer))
        return;
    const qint64 order = answer.value(QStringLiteral("nauftrag")).toLongLong();
    if (order <= 0)
        return;
    nav::openEntryForm({QStringLiteral("auftrag"), {order, answer.value(QStringLiteral("nkat")).toLongLong()}, false, false});
    // Set before relist(), so that the rebuilt list can come back on the new order.
    frame::appContext().nav.akt_nid = order;
    frame::appContext().refresh.lneuereintrag = true;
    relist(false);
}

void EntryCommands::exportCsv() {
    const Node n = node();
    QVariantMap answer;
    // This list is exported as a whole, so no ticks are asked for.
    if (n.typeCode == 1234) {
        nav::runSubsystem(QStringLiteral("export_rohmaterial_csv"), {}, answer);
        return;
    }
    // The ticks alone count. The current row does not stand in, and without a tick the user is
    // asked to choose.
    const std::vector<qint64> marked = area().model() ? area().model()->ticked() : std::vector<qint64>{};
    if (marked.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Bestellungen aus, die an einen anderen Mandaten übertragen werden sollen!"),
                          frame::IconExclamation, kMivo);
        return;
    }
    int exported = 0;
    for (qint64 id : marked) {
        // The first call that does not succeed ends the run. If the second of three fails, the
        // closing message reports 1; if the first fails, there is no closing message.
        if (!nav::runSubsystem(QStringLiteral("export_bestell_csv"), {{QStringLiteral("id"), id}}, answer))
            break;  // not there: said once
        ++exported;
    }
    if (exported > 0)
        frame::basemsgbox(QStringLiteral("Es wurden %1 Bestellungen exportiert.").arg(exported), frame::IconInformation, kMivo);
}

namespace {
// The hand-over forms fibuTransfer chooses by the setting "fibu".
constexpr const char* kFibuTransferFormNames[] = {"datev",          "datev2",         "datev3",           "datev4",
                                                  "reg_buchen_khk", "erg_buchen_khk", "reg_buchen_simba", "erg_buchen_simba",
                                                  "gdi"};
}  // namespace

// Opens the hand-over form chosen by the setting and the list's type. There are three outcomes: a
// message that it is not available yet, the form, or neither of them. The list is rebuilt in all
// three.
void EntryCommands::fibuUebergabe() {
    frame::appContext().nav.lreadonly = false;
    const FibuTransfer t = fibuTransfer(fibuSetting(1), node().typeCode);
    // The hand-over dialogs tell a hand-over from its reversal by the list's type code.
    frame::appContext().nav.akt_ntyp = node().typeCode;
    if (t.notYet)
        frame::nichtVerfuegbar("fibuTransfer", QStringLiteral("noch nicht verfügbar"), frame::IconInformation, kMivo);
    else if (!t.form.isEmpty())
        nav::openEntryForm({t.form, t.args, true, false});
    // Events still waiting are handled before the list is rebuilt.
    QCoreApplication::processEvents();
    relist(true);
}

void EntryCommands::datevImport(bool payments) {
    frame::appContext().nav.lreadonly = false;
    // Only with the value 1 does an import run, and `payments` chooses which. With other values
    // the click merely rebuilds the list.
    if (fibuSetting(1) == 1) {
        QVariantMap answer;
        nav::runSubsystem(payments ? QStringLiteral("import_datev") : QStringLiteral("import_datev2"), {}, answer);
    }
    relist(false);
}

void EntryCommands::kalender(int value) {
    const Node n = node();
    // Without right 12 the option changes, the view does not.
    if (!n.item || !right(n.key, 12))
        return;
    // 1 to 4 draw the task list as a calendar (day, work week, week, month), 5 lists it; the
    // list is built again because the calendars read a date window the plain list does not.
    frame::savesetting(QStringLiteral("kalender"), QString::number(value));
    window_.haupt().setCalendarView(value);
    relist(true);
}

// Takes the chosen planning view. Choosing the current one again stores it once more but does not
// rebuild the list.
void EntryCommands::planung(int value) {
    // The default here is 0, while the constructor shows 1 when nothing is stored. A first click
    // on 1 therefore counts as a change, and the list is built.
    const int old = frame::getsetting(QStringLiteral("zeitenplan"), QStringLiteral("0")).toString().toInt();
    planView_ = value;
    // Stored before the list is built again: the view reads it.
    frame::savesetting(QStringLiteral("zeitenplan"), QString::number(value));
    if (value != old) {
        // The cell width depends on the grid's width and the new view, and is worked out before
        // the list is rebuilt.
        planCellWidth_ = cellwidth(window_.haupt().listGrid()->width(), value);
        relist(false);
    }
}

}  // namespace mivo::navigator
