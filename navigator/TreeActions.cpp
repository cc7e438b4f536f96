// The folder tree side of the list window: building a group's tree, node clicks with their
// folder marks, the folder menu, renaming and drops of list rows.
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/OptionBoxRow.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/menu/PopupMenus.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "ui/base/ListTableModel.h"
#include "navigator/PeriodBox.h"
#include "navigator/services/NodeTag.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/TreeDrop.h"
#include "navigator/services/TreeState.h"
#include "navigator/views/forms/ListView.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

namespace mivo::navigator {

namespace {

// User number 1 sees every key; other users need right 8 on it.
bool maySeeKey(const QString& key) { return frame::appContext().user.nuserlogin == 1 || frame::berechtigung(key, 8); }

// The grid may show its model through a proxy, so one proxy layer is unwrapped. Returns nullptr
// when what lies beneath is not a ListTableModel, so callers must test the result.
ui::ListTableModel* listModel(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<ui::ListTableModel*>(model);
}

// Counts the undeleted rows of "werk". A database without that table counts as 0, so the query is
// not sent to a table that is missing.
int businessUnitCount(db::Database& db) {
    if (!db.tableExists(QStringLiteral("werk")))
        return 0;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"werk\" WHERE \"row_deleted\" = %1").arg(db.falseLiteral())).toInt();
}

}  // namespace

// Index 0 puts the tree left of the list, and the splitter becomes its parent. The tree only
// reports clicks, menu requests, edits and drops by signal; the work is done in the slots
// connected here.
FolderTree* MainForm::makeTree() {
    auto* tree = new FolderTree(nstatus_);
    split_->insertWidget(0, tree);
    tree->dropSource = list_;
    tree->mayRename = frame::appContext().user.luseradmin;
    connect(tree, &FolderTree::nodeClicked, this, &MainForm::nodeClick);
    connect(tree, &FolderTree::contextRequested, this, &MainForm::contextMenu);
    connect(tree, &FolderTree::labelEdited, this, &MainForm::renamed);
    connect(tree, &FolderTree::rowsDropped, this, &MainForm::dropRows);
    connect(tree, &FolderTree::foreignDropped, this, &MainForm::dropForeign);
    return tree;
}

// Searches the registry rows without a parent for the caption of the current group. Returns an
// empty string when none matches.
QString MainForm::groupKey() const {
    for (const nav::MenuBaumRow& r : registry_)
        if (r.parent.isEmpty() && r.text == groupCaption_)
            return r.key;
    return {};
}

int MainForm::nodeType(QTreeWidgetItem* item) const { return NodeTag::parse(FolderTree::tagOf(item)).typeCode; }

// Rebuilds the tree when asked to, then brings the list in line with its current node. lrefresh =
// true keeps the tree unless the shared flag lbaumaktualisieren demands a rebuild; lnoclick = true
// leaves the list unread.
void MainForm::treerefresh(bool lrefresh, bool lnoclick) {
    if (listsNothing_ || !tree_)
        return;
    frame::AppContext& app = frame::appContext();
    const bool favourites = nstatus_ == 0 && groupCaption_ == QLatin1String("Favoriten");
    // Setting the flag forces a rebuild at each call, so that the favourites group shows the
    // favourites as they are now.
    if (favourites)
        app.refresh.lbaumaktualisieren = true;
    const bool rebuild = !lrefresh || app.refresh.lbaumaktualisieren;
    if (rebuild) {
        TreeContext ctx;
        ctx.nstatus = nstatus_;
        const nav::MenuBaumRow* own = nstatus_ != 0 ? findType(registry_, nstatus_) : nullptr;
        // The type's own second status is used when it has one; 0 or a missing registry row falls
        // back to nstatus_.
        ctx.status2 = own && own->status2 != 0 ? own->status2 : nstatus_;
        ctx.groupKey = groupKey();
        ctx.favouritesGroup = favourites;
        ctx.nuserwerk = app.user.nuserwerk;
        ctx.personnelDept = app.user.lpersonalabteilung;
        ctx.today = QDate::currentDate();
        ctx.maySee = maySeeKey;
        ctx.isFavourite = isFavourite;
        ctx.expanded = [this](const QString& key) { return isExpanded(nstatus_, key); };
        ctx.global = [](const QString& key, const QString& fallback) { return frame::getglobsetting(key, fallback); };
        // The remembered node is restored unless lnodef_ is set; a requested tree refresh restores
        // it even then, so the user keeps the place.
        if (!(lnodef_ && !app.refresh.lbaumaktualisieren))
            ctx.restoreKey = selectedNode(nstatus_, groupNumber_);
        // This group starts at its fixed node, whatever was remembered above.
        if (ctx.groupKey == QLatin1String("PJ"))
            ctx.restoreKey = QStringLiteral("PJ1");
        tree_->setBuild(buildTree(registry_, loadTreeData(db_, registry_, ctx.today), ctx));
    }
    QTreeWidgetItem* current = tree_->currentItem();
    // The tag is renewed even when no node is current, because the menu, the drops and the year
    // box read the list type from it.
    refresh_.nodeTag = FolderTree::tagOf(current);
    empty_->setText(current ? QStringLiteral("%1\n\nkeine Datensätze gefunden").arg(current->text(0)) : QString());
    if (!current) {
        // A tree without a node lists nothing: the previous group's list and its boxes go.
        optionBoxRow_->hideAll();
        periodBox_->attachments()->hide();
        // The builder gets a selection that carries just the group caption as text and path, so it
        // can show the group without a node.
        if (const ListBuilder& build = listBuilder(); build && !lnoclick) {
            NodeSelection none;
            none.node.text = none.path = groupCaption_;
            none.groupNumber = nstatus_ == 0 ? groupNumber_ : 0;
            build(*this, none);
        }
    }
    if (!lnoclick && current) {
        tree_->markOnly(current);
        listNode(current, false);
    }
}

// Collects what the list builder needs to know of the tree: the node, marks, exclusions and how
// the marks are combined. The group number counts only when nstatus_ is 0.
NodeSelection MainForm::selection(QTreeWidgetItem* item) const {
    NodeSelection s;
    s.node = FolderTree::refOf(item);
    s.marked = tree_->marked();
    s.excludedKeys = tree_->excludedKeys();
    s.undoder = tree_->undoder;
    s.groupNumber = nstatus_ == 0 ? groupNumber_ : 0;
    // Walks from the node up to the root and puts each parent in front: "Kunden" below "Adressen"
    // gives "Adressen\Kunden".
    for (QTreeWidgetItem* up = item; up; up = up->parent())
        s.path = s.path.isEmpty() ? up->text(0) : up->text(0) + QLatin1Char('\\') + s.path;
    return s;
}

// The one way from a node to its list, used by clicks, the menu, drops and the year box. The node
// tag is set before the builder runs, and the node is remembered so that the next rebuild can
// return to it.
void MainForm::listNode(QTreeWidgetItem* item, bool lsearch) {
    refresh_.nodeTag = FolderTree::tagOf(item);
    empty_->setText(QStringLiteral("%1\n\nkeine Datensätze gefunden").arg(item->text(0)));
    saveSelectedNode(nstatus_, nstatus_ == 0 ? groupNumber_ : 0, FolderTree::keyOf(item));
    if (const ListBuilder& build = listBuilder()) {
        NodeSelection s = selection(item);
        s.lsearch = lsearch;
        build(*this, s);
    }
    // Emitted even when no list builder is installed.
    emit listed(item);
}

// Works out the marks from the keys held at the press, then starts a new list for the node.
void MainForm::nodeClick(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The press state is read and cleared at once, so it cannot affect the next click, not even
    // after the early return below.
    const QString state = tree_->pressState();
    tree_->clearPressState();
    if (state == QLatin1String("rightclick"))
        return;  // the folder menu follows
    if (state == QLatin1String("ctrl") || state == QLatin1String("shift")) {
        tree_->toggleMark(item);
        // With one mark or none there is nothing to combine, so undoder goes back to 0 without a
        // question.
        if (tree_->markCount() <= 1) {
            tree_->undoder = 0;
        } else if (state == QLatin1String("ctrl")) {
            frame::appContext().refresh.labfrageneu = true;
            // askUndoder stands in for the dialog when it is set. With Shift the question is not
            // asked and undoder becomes 0.
            tree_->undoder = askUndoder ? askUndoder() : frame::undoder(this);
        } else {
            tree_->undoder = 0;
        }
        // Answer 2 excludes the folders marked before and keeps the one just clicked: with A
        // marked and B clicked with Ctrl, A is excluded.
        if (tree_->undoder == 2)
            for (const TreeNodeRef& m : tree_->marked())
                if (m.key != FolderTree::keyOf(item))
                    tree_->setExcluded(tree_->itemByKey(m.key), true);
    } else {
        tree_->markOnly(item);
    }
    // A node click starts a new list: no search text, a fresh query, no entry remembered.
    search_->clear();
    // The timer is stopped after the box is cleared, so a search still waiting does not run into
    // the new list.
    searchTimer_->stop();
    frame::appContext().refresh.laktualisieren = true;
    refresh_.letzte_id = 0;
    txtNumber_->clear();
    listNode(item, false);
    if (search_->isVisible())
        search_->setFocus();
}

// Shows the folder menu of a node. There is none outside nstatus_ 0 or on nodes whose tag contains
// "norightclick" in any case of letters.
void MainForm::contextMenu(QTreeWidgetItem* item, const QPoint& globalPos) {
    tree_->clearPressState();
    if (!item || nstatus_ != 0 || FolderTree::tagOf(item).contains(QLatin1String("norightclick"), Qt::CaseInsensitive))
        return;
    const bool admin = frame::appContext().user.luseradmin;
    frame::PopupDefinition def = frame::popupDefinition(admin ? QStringLiteral("nodemenu") : QStringLiteral("nodemenu3"), businessUnitCount(db_));
    if (admin) {
        // Entry 14 is the paste entry, which needs something copied or cut before.
        if (frame::PopupEntry* paste = def.entry(14))
            paste->enabled = !clipboard_.empty();
        if (NodeTag::parse(refresh_.nodeTag).typeCode == 202 || nodeType(item) == 202)
            def.entries.push_back({17, QStringLiteral("Ordnersturktur anlegen")});
    }
    QMenu menu(this);
    for (const frame::PopupEntry& e : def.entries) {
        if (e.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(e.text);
        // The entry's number travels in the action's data and comes back to runFolderMenu as bar,
        // so texts can change without touching the switch.
        a->setData(e.number);
        a->setEnabled(e.enabled);
        if (e.bold) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
    }
    // exec() returns nullptr when the menu is closed without a choice. The node is listed again
    // only if runFolderMenu says so.
    QAction* chosen = menu.exec(globalPos);
    if (chosen && runFolderMenu(item, chosen->data().toInt()))
        listNode(item, false);
}

// Runs the chosen menu entry. The result tells contextMenu whether to list the node afterwards;
// false means that nothing is left to list or that the node must not be touched.
bool MainForm::runFolderMenu(QTreeWidgetItem* item, int bar) {
    const QString key = FolderTree::keyOf(item);
    const qint64 aktKat = NodeTag::parse(FolderTree::tagOf(item)).folderId;
    const int type = nodeType(item);
    const bool admin = frame::appContext().user.luseradmin;
    FolderService folders(db_, frame::appContext().user.nuserlogin);
    // Rebuilds the tree without listing a node. The flag is raised for this one call and lowered
    // again, so a later refresh does not rebuild once more.
    auto rebuild = [this] {
        frame::appContext().refresh.lbaumaktualisieren = true;
        treerefresh(false, true);
        frame::appContext().refresh.lbaumaktualisieren = false;
    };
    // Turns the current marks into service entries with key, parent key and folder id. Marks
    // therefore have to be set before it is called.
    auto markedFolders = [this] {
        std::vector<MarkedFolder> out;
        for (const TreeNodeRef& m : tree_->marked())
            out.push_back({m.key, tree_->parentKeyOf(tree_->itemByKey(m.key)), NodeTag::parse(m.tag).folderId});
        return out;
    };
    // Switches the favourite state of the node, then offers the same new state for the folders
    // below it. A node without subfolders raises no question.
    auto favourite = [&] {
        const bool now = !isFavourite(key);
        setFavourite(key, now);
        const QStringList below = tree_->descendantKeys(item);
        if (!below.isEmpty() &&
            frame::basemsgbox(now ? QStringLiteral("Möchten Sie auch die untergeordneten Ordner zu den Favoriten hinzufügen?")
                                  : QStringLiteral("Möchten Sie auch die untergeordneten Ordner aus den Favoriten entfernen?"),
                              frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Favoriten")) == frame::ResultYes)
            setFavourites(below, now);
    };
    auto negative = [&] { tree_->setExcluded(item, !tree_->isExcluded(item)); };
    // The two menus number their entries differently: here 1 excludes and 2 is the favourite,
    // while for administrators these are 3 and 11.
    if (!admin) {
        if (bar == 1)
            negative();
        else if (bar == 2)
            favourite();
        return false;
    }
    QVariantMap answer;
    switch (bar) {
    case 1:
        nav::runSubsystem(QStringLiteral("eigenschaften"),
                     {{QStringLiteral("id"), aktKat}, {QStringLiteral("key"), key}, {QStringLiteral("typ"), type},
                      {QStringLiteral("text"), item->text(0)}, {QStringLiteral("kinder"), !tree_->descendantKeys(item).isEmpty()}},
                     answer);
        return false;
    case 3: negative(); return true;
    case 5:
        if (const auto id = folders.newFolder(key, type)) {
            // The tree is rebuilt first, so the new folder is there when its properties open. Its
            // key is the id with an underscore: id 57 gives "57_".
            rebuild();
            nav::runSubsystem(QStringLiteral("eigenschaften"), {{QStringLiteral("id"), *id}, {QStringLiteral("key"), QStringLiteral("%1_").arg(*id)}},
                         answer);
        }
        return false;
    case 6:
        // Folder id 0 means that the node is not a stored folder, so there is no record to rename.
        if (aktKat == 0) {
            frame::basemsgbox(QStringLiteral("Eintrag darf nicht umbenannt werden"), frame::IconStop, QStringLiteral("Umbenennen"));
            return false;
        }
        tree_->startRename(item);
        return false;
    case 8: {
        if (aktKat == 0) {
            folders.remove(0, {});
            return false;
        }
        // The clicked folder may be outside the marks, so it is added first. Its subfolders are
        // marked next, because markedFolders reads the marks.
        if (!tree_->isMarked(item))
            tree_->toggleMark(item);
        tree_->markDescendants(item);
        // When the service does not remove the folders the tree stays, and the node is listed
        // again.
        if (!folders.remove(aktKat, markedFolders()))
            return true;
        rebuild();
        // The item may belong to the tree as it was before the rebuild, so the caller must not
        // list it.
        return false;
    }
    case 11: favourite(); return true;
    case 12:
        if (auto c = folders.copy(aktKat, markedFolders()))
            clipboard_ = *c;
        return false;
    case 13:
        if (auto c = folders.cut(aktKat, markedFolders())) {
            clipboard_ = *c;
            return true;
        }
        return false;
    case 14:
        if (folders.paste(clipboard_, key, type)) {
            // Only a cut empties the clipboard after pasting; a copy stays and can be pasted again
            // elsewhere.
            if (clipboard_.cut)
                clipboard_ = {};
            rebuild();
        }
        return false;
    case 16:
        if (folders.businessUnitFolders(key, type))
            rebuild();
        return true;
    case 17: nav::runSubsystem(QStringLiteral("fahrbericht_kw"), {}, answer); return true;
    default: return true;
    }
}

// Stores a label edited in the tree. The item already shows the typed text, so a refused rename
// has to put the old one back.
void MainForm::renamed(QTreeWidgetItem* item, const QString& oldText, const QString& newText) {
    const qint64 id = NodeTag::parse(FolderTree::tagOf(item)).folderId;
    FolderService folders(db_, frame::appContext().user.nuserlogin);
    // Setting the text below would otherwise raise the tree's change signals again, as though the
    // user had edited once more.
    const QSignalBlocker quiet(tree_);
    if (folders.rename(id, newText))
        item->setText(0, newText.trimmed());
    else
        item->setText(0, oldText);
}

void MainForm::dropForeign() {
    // Only the address list takes drops from outside; nothing of them can be filed.
    if (NodeTag::parse(refresh_.nodeTag).typeCode == 1)
        frame::basemsgbox(QStringLiteral("nicht unterstützt"), frame::IconStop, QStringLiteral(" "));
}

// Files the list's rows in the folder they were dropped on. Ticked rows go first; without ticks
// the current row is taken, and key 0 means that there is none.
void MainForm::dropRows(QTreeWidgetItem* item) {
    const NodeTag shown = NodeTag::parse(refresh_.nodeTag);
    std::vector<MoveEntry> entries;
    if (ui::ListTableModel* model = listModel(list_)) {
        for (qint64 key : model->list().tickedKeys())
            entries.push_back({key, 0});
        if (entries.empty() && model->list().currentKey() != 0)
            entries.push_back({model->list().currentKey(), 0});
    }
    // The decision needs the type of the list shown and the tag of the target. The lookup is
    // passed as a function, so a folder's type is read from the database only when the decision
    // asks for it.
    const DropDecision d = dropDecision(shown.typeCode, item != nullptr, FolderTree::tagOf(item),
                                        [this](qint64 id) { return folderTypeOf(db_, id); });
    if (d.kind == DropDecision::Nothing || entries.empty())
        return;
    runDrop(db_, registry_, d, shown.typeCode, shown.folderId, entries, frame::appContext().user.nuserlogin);
    // The list is read again in full a moment later, as after every drop.
    QTimer::singleShot(500, this, [this] {
        frame::appContext().refresh.labfrageneu = true;
        if (tree_ && tree_->currentItem())
            listNode(tree_->currentItem(), true);
    });
}

// Collects the state around the year box, lets yearBoxLeave decide, and carries out its answer.
// The shared flags are set beforehand; the decision can take lneuereintrag back.
void MainForm::leaveYearBox(bool lclick) {
    frame::AppContext& app = frame::appContext();
    app.refresh.laktualisieren = true;
    app.refresh.labfrageneu = true;
    app.refresh.lneuereintrag = true;
    YearBoxInput in;
    in.typeCode = NodeTag::parse(refresh_.nodeTag).typeCode;
    const QString text = periodBox_->jahr()->text().trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    // "24.12.2024" is handed over as a date, while a text such as "51" does not fit the format and
    // stays text.
    in.box = date.isValid() ? QVariant(date) : QVariant(text);
    in.aktDatum = period_.akt_datum;
    in.aktCfilter = app.nav.akt_cfilter;
    views::ListView* embedded = ListArea::of(*this).embeddedForm();
    if (embedded) {
        // The embedded week views list one row holding the week (`intern_kw`).
        in.curergOpen = true;
        in.curergFields << QStringLiteral("intern_kw");
    } else if (const ui::ListTableModel* model = listModel(list_)) {
        in.curergOpen = true;
        // Field names are lowered so that they can be compared without regard to case.
        for (const ui::GridColumn& c : model->columns())
            in.curergFields << c.field.toLower();
    }
    // The modified mark is read before it is reset below; afterwards the box would look untouched.
    in.typed = periodBox_->jahr()->isModified();
    in.lclick = lclick;
    in.today = QDate::currentDate();
    periodBox_->jahr()->setModified(false);
    const YearBoxActions a = yearBoxLeave(in);
    if (a.clearNeuerEintrag)
        app.refresh.lneuereintrag = false;
    // An invalid date, or a 0 in the numbers below, means "no change", so the period keeps its
    // value.
    if (a.aktDatum.isValid())
        period_.akt_datum = a.aktDatum;
    if (a.aktJahr != 0)
        period_.akt_jahr = a.aktJahr;
    if (a.aktKw != 0)
        period_.akt_kw = a.aktKw;
    if (a.boxWeek != 0)
        periodBox_->jahr()->setText(QString::number(a.boxWeek));
    // Taken over without a test, unlike the period values: an empty filter replaces the old one.
    app.nav.akt_cfilter = a.aktCfilter;
    if (yearBoxList)
        yearBoxList(a);
    QTreeWidgetItem* current = tree_ ? tree_->currentItem() : nullptr;
    // The flag rerunList goes on as lsearch, so a mere grid refresh lists the same node with
    // lsearch = false.
    if (current && (a.rerunList || a.gridrefreshOnly))
        listNode(current, a.rerunList);
    if (a.embeddedRefresh && embedded) {
        refresh_.noactivate = false;
        int isoYear = 0;
        // The ISO week can belong to another year than the date: 30.12.2024 is week 1 of 2025.
        // Week and year must therefore be passed on together.
        const int week = period_.akt_datum.weekNumber(&isoYear);
        if (in.typeCode == -43)
            embedded->refreshshedule(period_.akt_datum);
        else if (in.typeCode == -943)
            embedded->paintgraph(week, isoYear);
    }
    if (a.aktualisieren)
        aktualisieren();
}

}  // namespace mivo::navigator
