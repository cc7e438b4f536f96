/*
 * Drives the real navigator window with synthetic clicks and keys and checks its folder tree,
 * favourites, menu, search field, period box and user box. SetUp fills the tenant with folders and
 * puts a recording function in place of the list builder, so a selection handed over by the window
 * lands in clicks instead of building a list. A test first adjusts registry, favourites, user
 * rights or table rows, then calls form(), picks a group by its caption and acts on nodes by key.
 * The application context and the list builder are reached through free functions, not through the
 * fixture, so the order of setup, window creation and teardown matters.
 */
#include "tests/navigator/services/TreeTenant.h"

#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "navigator/UserFilter.h"
#include "navigator/services/NavSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include "navigator/services/NodeTag.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/TreeState.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace mivo;
using mivo::navigator::FolderTree;
using mivo::test::registryRow;

namespace {

class FolderTreeWindow : public test::TreeTenant {
protected:
    // The base class comes first because folder() and insert() need its tenant. The parent of a
    // folder may be a registry key such as ADR1, another folder such as K, or the last value of a
    // registry row: G3 hangs under WP, which the WOPLAN row carries.
    void SetUp() override {
        TreeTenant::SetUp();
        frame::appContext().user.nuserlogin = 1;
        frame::appContext().user.luseradmin = true;
        frame::appContext().tenant.cmandant = QStringLiteral("firma_a");
        navigator::setListBuilder([this](navigator::MainForm&, const navigator::NodeSelection& s) { clicks.push_back(s); });
        kunden = folder(QStringLiteral("K"), QStringLiteral("ADR1"), QStringLiteral("Kunden"), 1);
        inland = folder(QStringLiteral("KI"), QStringLiteral("K"), QStringLiteral("Inland"), 1);
        folder(QStringLiteral("L"), QStringLiteral("ADR1"), QStringLiteral("Lieferanten"), 1);
        folder(QStringLiteral("G3"), QStringLiteral("WP"), QStringLiteral("Gruppe 3"), 40, {{QStringLiteral("kat_nart"), 2}, {QStringLiteral("kat_nfgrid"), 3}});
        insert(QStringLiteral("maschinen"), QStringLiteral("mas_nid"), {{QStringLiteral("mas_cbez"), QStringLiteral("Laser 1")}});
        insert(QStringLiteral("maschinen"), QStringLiteral("mas_nid"), {{QStringLiteral("mas_cbez"), QStringLiteral("Abkantpresse")}});
    }
    void TearDown() override {
        // The recording function captures this fixture, so it is taken out before the fixture
        // goes; a list built later would otherwise write into a destroyed vector.
        navigator::setListBuilder({});
        TreeTenant::TearDown();
    }
    // The window gets registry as it is at this moment, so a test that needs an extra row pushes
    // it before calling form(). Size and show() give the tree a real layout, which click() needs
    // to find the rectangle of an item.
    std::unique_ptr<navigator::MainForm> form() {
        auto f = std::make_unique<navigator::MainForm>(*db, registry, 0);
        f->resize(900, 600);
        f->show();
        return f;
    }
    QTreeWidgetItem* item(navigator::MainForm& f, const char* key) { return f.tree()->itemByKey(QString::fromUtf8(key)); }
    // Sends a real mouse press to the viewport, so the tree's own handling of selection and
    // modifier keys runs. The item is scrolled into view first because visualItemRect() gives
    // viewport coordinates, and a point outside the visible part would miss. A missing key ends
    // only this helper with a failure; the calling test goes on.
    void click(navigator::MainForm& f, const char* key, Qt::KeyboardModifiers mods = {}) {
        QTreeWidgetItem* i = item(f, key);
        ASSERT_NE(i, nullptr) << key;
        f.tree()->scrollToItem(i);
        QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, mods, f.tree()->visualItemRect(i).center());
    }
    // The edit is finished as Enter finishes it: the delegate commits and closes the editor.
    static void commit(navigator::MainForm& f, QLineEdit* editor) {
        // The order counts: commitData makes the view read the text out of the editor, closeEditor
        // then gives the editor up.
        emit f.tree()->itemDelegate()->commitData(editor);
        emit f.tree()->itemDelegate()->closeEditor(editor);
    }
    // Rows with an empty parent are the groups, and selectGroup() takes their caption, not their
    // key. Adressen comes first and is group 1, Produktion second and is group 2, the numbers the
    // tests compare with. Each test has its own copy, so added rows do not leak into the next one.
    std::vector<nav::MenuBaumRow> registry{
        registryRow(QStringLiteral("ADR"), {}, QStringLiteral("Adressen"), 0),
        registryRow(QStringLiteral("ADR1"), QStringLiteral("ADR"), QStringLiteral("Adressen"), 1, QStringLiteral("adresse"), QStringLiteral("adr_nid")),
        registryRow(QStringLiteral("PROD"), {}, QStringLiteral("Produktion"), 0),
        registryRow(QStringLiteral("WOPLAN"), QStringLiteral("PROD"), QStringLiteral("Wochenplanung"), 40, QStringLiteral("planung"),
                    QStringLiteral("pla_nid"), QStringLiteral("WP")),
        registryRow(QStringLiteral("MASCH"), QStringLiteral("PROD"), QStringLiteral("Maschinenbelegung"), -2043, QStringLiteral("tagplan"),
                    QStringLiteral("tag_nid"), QStringLiteral("MS")),
    };
    // Selections in the order they were handed over. Choosing a group already adds one without any
    // click, so tests that count entries clear the vector after selectGroup().
    std::vector<navigator::NodeSelection> clicks;
    // The row id of folder K, compared with the folder id in a node's tag and used to read the
    // folder back from the table.
    qint64 kunden = 0, inland = 0;
};

TEST_P(FolderTreeWindow, TreeOfFoldersFavouritesAndComputedNodes) {
    navigator::setFavourite(QStringLiteral("ADR1"), true);
    navigator::setFavourite(QStringLiteral("KI"), true);
    auto f = form();
    f->selectGroup(QStringLiteral("Produktion"));
    // Kept to compare later: the window has one tree per group, and tree() returns the one of the
    // group now shown.
    navigator::FolderTree* prod = f->tree();
    EXPECT_EQ(prod->topLevelItemCount(), 1);
    EXPECT_EQ(prod->topLevelItem(0)->text(0), QStringLiteral("Produktion"));
    // Neither this key nor MASCH_M1 stands in the registry or in the folder table: both nodes are
    // computed while the tree is built. This one joins the registry key WOPLAN and the folder key
    // G3 with a suffix.
    ASSERT_NE(item(*f, "WOPLANG3okw"), nullptr);
    EXPECT_NE(item(*f, "MASCH_M1"), nullptr);
    // The current node's tag is what the refresh protocol and the list builder read.
    EXPECT_EQ(f->refreshState().nodeTag, FolderTree::tagOf(prod->currentItem()));
    // Checked with ASSERT because back() on an empty vector is undefined.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().groupNumber, 2);

    f->selectGroup(QStringLiteral("Favoriten"));
    EXPECT_NE(f->tree(), prod);
    QStringList top;
    for (int i = 0; i < f->tree()->topLevelItemCount(); ++i)
        top << f->tree()->topLevelItem(i)->text(0);
    // KI lies below ADR1 only by way of K, which is no favourite here. It therefore stands at the
    // top level beside Adressen and not beneath it.
    EXPECT_EQ(top, (QStringList{QStringLiteral("Adressen"), QStringLiteral("Inland")}));

    // Back to a group shown before: its tree as it was left.
    f->selectGroup(QStringLiteral("Produktion"));
    EXPECT_EQ(f->tree(), prod);

    // The picture for the report: favourites with their folders and computed nodes.
    const QString shot = qEnvironmentVariable("MIVO_TREE_SCREENSHOT");
    // Runs only when the environment variable names a target file, so an ordinary test run skips
    // the whole block.
    if (!shot.isEmpty()) {
        f->selectGroup(QStringLiteral("Adressen"));
        QStringList keys = f->tree()->descendantKeys(f->tree()->topLevelItem(0));
        f->selectGroup(QStringLiteral("Produktion"));
        keys += f->tree()->descendantKeys(f->tree()->topLevelItem(0));
        navigator::setFavourites(keys, true);
        // Answers in advance the question that the Ctrl-click further down brings up, so that
        // nobody has to.
        f->askUndoder = [] { return 2; };
        f->selectGroup(QStringLiteral("Favoriten"));
        f->tree()->expandAll();
        f->resize(1000, 760);
        // Lets the new size and the expanded nodes take effect before the clicks are aimed at item
        // rectangles.
        QApplication::processEvents();
        click(*f, "K");
        click(*f, "L", Qt::ControlModifier);
        QApplication::processEvents();
        f->grab().save(shot);
    }
}

TEST_P(FolderTreeWindow, MarksExcludedFoldersAndTheSelectionHandedOver) {
    auto f = form();
    f->askUndoder = [] { return 2; };
    f->selectGroup(QStringLiteral("Adressen"));
    clicks.clear();
    click(*f, "K");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.back().node.key, QStringLiteral("K"));
    EXPECT_EQ(navigator::NodeTag::parse(clicks.back().node.tag).folderId, kunden);
    // A plain click marks the clicked node itself, so the count is 1 and not 0.
    ASSERT_EQ(clicks.back().marked.size(), 1u);

    // Ctrl-click a second folder, "not": the first one is excluded and shown in red.
    click(*f, "L", Qt::ControlModifier);
    ASSERT_EQ(clicks.size(), 2u);
    // A reference into clicks: it holds only until the next click, since push_back may move the
    // elements.
    const navigator::NodeSelection& s = clicks.back();
    EXPECT_EQ(s.undoder, 2);
    // An excluded folder stays among the marked ones and is named in excludedKeys as well. With
    // answer 2, K is in both lists and L only in marked.
    ASSERT_EQ(s.marked.size(), 2u);
    EXPECT_EQ(s.marked[0].key, QStringLiteral("K"));
    EXPECT_EQ(s.marked[1].key, QStringLiteral("L"));
    EXPECT_EQ(s.excludedKeys, std::vector<QString>{QStringLiteral("K")});
    EXPECT_EQ(item(*f, "K")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(item(*f, "L")->font(0).bold());

    // A plain click clears every mark but its own.
    click(*f, "KI");
    EXPECT_EQ(clicks.back().marked.size(), 1u);
    EXPECT_TRUE(clicks.back().excludedKeys.empty());
    EXPECT_NE(item(*f, "K")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(navigator::selectedNode(0, 1), QStringLiteral("KI"));

    // "Negative Auswahl" from the menu; for a user who is no administrator the short menu,
    // which never rebuilds the list.
    EXPECT_TRUE(f->runFolderMenu(item(*f, "L"), 3));
    EXPECT_TRUE(f->tree()->isExcluded(item(*f, "L")));
    // The window stays the same, so the menu reads the right when it runs and not when the window
    // was opened. Choice 1 then lifts the exclusion that choice 3 had set.
    frame::appContext().user.luseradmin = false;
    EXPECT_FALSE(f->runFolderMenu(item(*f, "L"), 1));
    EXPECT_FALSE(f->tree()->isExcluded(item(*f, "L")));
}

TEST_P(FolderTreeWindow, ExpandStateAndSelectionAfterARestart) {
    {
        // The block destroys this window before the second one opens, so whatever the second one
        // knows must have been stored outside the window.
        auto f = form();
        f->selectGroup(QStringLiteral("Adressen"));
        item(*f, "K")->setExpanded(false);
        click(*f, "L");
    }
    // A new window keeps "K" collapsed; a group chosen by a click starts on its first node.
    auto f = form();
    f->selectGroup(QStringLiteral("Adressen"));
    EXPECT_FALSE(item(*f, "K")->isExpanded());
    // The stored selection is L, yet the group starts on ADR: only the expand state is taken over
    // when a group is chosen this way.
    EXPECT_EQ(navigator::FolderTree::keyOf(f->tree()->currentItem()), QStringLiteral("ADR"));
    // A rebuild (after folder changes) comes back to the node listed last.
    click(*f, "L");
    // Stands for a folder change that asks for a rebuild. The test sets the flag and takes it back
    // itself, around the one call that needs it.
    frame::appContext().refresh.lbaumaktualisieren = true;
    f->treerefresh(true, true);
    frame::appContext().refresh.lbaumaktualisieren = false;
    EXPECT_EQ(navigator::FolderTree::keyOf(f->tree()->currentItem()), QStringLiteral("L"));
}

TEST_P(FolderTreeWindow, RenameByF2ForAdministratorsOnly) {
    auto f = form();
    f->selectGroup(QStringLiteral("Adressen"));
    click(*f, "K");
    // The first window already has its tree at this point, the second is built without the right.
    // F2 opens an editor in the first one further down although the flag is still false, so for
    // renaming the right is settled no later than here, unlike in the folder menu.
    frame::appContext().user.luseradmin = false;
    auto g = form();
    g->selectGroup(QStringLiteral("Adressen"));
    click(*g, "K");
    QTest::keyClick(g->tree(), Qt::Key_F2);
    EXPECT_EQ(g->tree()->findChild<QLineEdit*>(), nullptr);

    // The administrator's edit is stored; an empty one keeps the old text.
    QTest::keyClick(f->tree(), Qt::Key_F2);
    auto* editor = f->tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString());
    commit(*f, editor);
    EXPECT_EQ(item(*f, "K")->text(0), QStringLiteral("Kunden"));
    // A closed editor is only marked for deletion. Without this the findChild() below could return
    // the old editor instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f->tree()->startRename(item(*f, "K"));
    editor = f->tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Stammkunden"));
    commit(*f, editor);
    EXPECT_EQ(item(*f, "K")->text(0), QStringLiteral("Stammkunden"));
    // The text in the tree could have changed on screen alone; the table shows that the new name
    // was stored.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kat_ctext FROM kategorien WHERE kat_nid = ?"), {kunden}).toString(), QStringLiteral("Stammkunden"));
}

TEST_P(FolderTreeWindow, StockGroupAsksOnlyWhenTheRecomputationExists) {
    registry.push_back(registryRow(QStringLiteral("LAG"), {}, QStringLiteral("Lager"), 0));
    auto f = form();
    f->selectGroup(QStringLiteral("Lager"));
    // No recomputation is registered yet, so choosing the group asks nothing.
    EXPECT_TRUE(messages.shownTexts().isEmpty());
    int runs = 0;
    // Counts the calls and reports success, since ++runs > 0 is true from the first call on.
    nav::registerSubsystem(QStringLiteral("auftragsbestand"), [&](const QVariantMap&, QVariantMap&) { return ++runs > 0; });
    // The answer is laid ready before the group is chosen, because the question comes up inside
    // selectGroup(). The detour over Adressen makes the choice of Lager a change again.
    messages.answerMessage(frame::ResultYes);
    f->selectGroup(QStringLiteral("Adressen"));
    f->selectGroup(QStringLiteral("Lager"));
    // An empty function takes the registration back. The handler refers to the local runs, so it
    // must be gone before the test returns.
    nav::registerSubsystem(QStringLiteral("auftragsbestand"), {});
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Möchten Sie die Auftragsbestände der Artikel aktualisieren ?")});
    EXPECT_EQ(runs, 1);
}

TEST_P(FolderTreeWindow, NodeClickEmptiesTheSearchAndTheSearchRunsAfterTwoSeconds) {
    auto f = form();
    f->selectGroup(QStringLiteral("Adressen"));
    auto* search = f->findChild<QLineEdit*>(QStringLiteral("suchen"));
    ASSERT_NE(search, nullptr);
    clicks.clear();
    QTest::keyClicks(search, QStringLiteral("Mei"));
    // Typing only starts the timer; no list is built until it fires or Return is pressed.
    EXPECT_TRUE(f->searchTimer()->isActive());
    EXPECT_EQ(f->searchTimer()->interval(), 2000);
    EXPECT_TRUE(clicks.empty());
    QTest::keyClick(search, Qt::Key_Return);  // at once
    // Return must also stop the timer, otherwise the same search would run a second time two
    // seconds later.
    EXPECT_FALSE(f->searchTimer()->isActive());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks.back().lsearch);
    // Leaves a text and a waiting search behind, so that the click below has both to cancel.
    QTest::keyClicks(search, QStringLiteral("er"));
    click(*f, "K");
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(f->searchTimer()->isActive());
    EXPECT_FALSE(clicks.back().lsearch);
}

TEST_P(FolderTreeWindow, FavouriteFromTheMenuWithItsSubFolders) {
    auto f = form();
    f->selectGroup(QStringLiteral("Adressen"));
    messages.answerMessage(frame::ResultYes);
    // Choice 11 switches between adding and removing by the folder's own state, and the question
    // changes its wording with it. Yes takes KI along with K; the second run, answered with No,
    // removes K alone and leaves KI a favourite.
    EXPECT_TRUE(f->runFolderMenu(item(*f, "K"), 11));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Möchten Sie auch die untergeordneten Ordner zu den Favoriten hinzufügen?"));
    EXPECT_TRUE(navigator::isFavourite(QStringLiteral("K")));
    EXPECT_TRUE(navigator::isFavourite(QStringLiteral("KI")));
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(f->runFolderMenu(item(*f, "K"), 11));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Möchten Sie auch die untergeordneten Ordner aus den Favoriten entfernen?"));
    EXPECT_FALSE(navigator::isFavourite(QStringLiteral("K")));
    EXPECT_TRUE(navigator::isFavourite(QStringLiteral("KI")));
    // Deleting from the menu takes the sub-folder along and rebuilds the tree.
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(f->runFolderMenu(item(*f, "K"), 8));
    // Items are looked up by key again after the rebuild; pointers from the old tree would no
    // longer be valid.
    EXPECT_EQ(item(*f, "K"), nullptr);
    EXPECT_EQ(item(*f, "KI"), nullptr);
    EXPECT_NE(item(*f, "L"), nullptr);
}

TEST_P(FolderTreeWindow, YearBoxDatePickerAndAttachmentSwitch) {
    registry.push_back(registryRow(QStringLiteral("AUF"), QStringLiteral("ADR"), QStringLiteral("Aufträge"), 11, QStringLiteral("auftrag"),
                                   QStringLiteral("auf_nid")));
    auto f = form();
    f->selectGroup(QStringLiteral("Adressen"));
    click(*f, "AUF");
    navigator::PeriodBox& p = *f->periodBox();
    p.jahr()->setText(QStringLiteral("2024"));
    clicks.clear();
    p.rechts()->click();
    EXPECT_EQ(p.jahr()->text(), QStringLiteral("2025"));
    // The date is built from the year in the box, today's month and day 1: a run in March gives 1
    // March 2025.
    EXPECT_EQ(f->period().akt_datum, QDate(2025, QDate::currentDate().month(), 1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks.back().lsearch);  // the order list re-run for the new year

    p.datumswahl()->setDate(QDate(2023, 2, 14));
    // One date sets all three values. 2 January 2023 is the Monday of week 1, so 13 February
    // begins week 7, and the 14th lies in it.
    EXPECT_EQ(std::make_tuple(f->period().akt_datum, f->period().akt_jahr, f->period().akt_kw), std::make_tuple(QDate(2023, 2, 14), 2023, 7));
    EXPECT_EQ(p.jahr()->text(), QStringLiteral("2023"));
    // Setting the date also rewrites the year box, yet the list runs once and not twice.
    EXPECT_EQ(clicks.size(), 2u);

    EXPECT_FALSE(p.attachments()->isChecked());
    p.attachments()->click();
    // The switch is stored as text; the default "0" would come back if nothing had been stored.
    EXPECT_EQ(navigator::getsetting(QStringLiteral("Zeichnungen"), QStringLiteral("0")).toString(), QStringLiteral("1"));
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_P(FolderTreeWindow, UserBoxCompletesAndListsAnew) {
    // Both people must exist before the window opens. Admin goes in first because the box is
    // expected to show that name for login 1.
    insert(QStringLiteral("person"), QStringLiteral("per_nid"), {{QStringLiteral("per_cname"), QStringLiteral("Admin")}});
    const qint64 meier = insert(QStringLiteral("person"), QStringLiteral("per_nid"), {{QStringLiteral("per_cname"), QStringLiteral("Meier")}});
    auto f = form();
    navigator::UserFilter& user = *f->userFilter();
    EXPECT_EQ(user.box()->text(), QStringLiteral("Admin"));  // the logged-in user at first
    EXPECT_TRUE(user.box()->isEnabled());  // user 1
    user.box()->clear();
    QTest::keyClicks(user.box(), QStringLiteral("mei"));
    // Three small letters are enough: the box fills in the whole name and ignores case.
    EXPECT_EQ(user.box()->text(), QStringLiteral("Meier"));
    EXPECT_EQ(user.nuser(), meier);
    // Cleared first, so that true at the end can only come from leave().
    frame::appContext().refresh.labfrageneu = false;
    // The completed name is already known to nuser(), but the context is checked only after the
    // box is left, which hands the choice over and asks for a new list.
    user.leave();
    EXPECT_EQ(frame::appContext().nav.akt_nuser, meier);
    EXPECT_EQ(frame::appContext().nav.aid, QVector<qint64>{meier});
    EXPECT_TRUE(frame::appContext().refresh.labfrageneu);
}

// Tests written with TEST_P run only through this line, once for each engine that engines()
// returns.
INSTANTIATE_TEST_SUITE_P(Engines, FolderTreeWindow, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
