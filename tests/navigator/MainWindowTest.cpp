/*
 * Drives the navigator's main window and its picker dialog against a tenant database and checks
 * what they show, store and log. The fixture's base supplies the database, the settings, a folder
 * for files and a recorder of message boxes; a test queues its answers before the step that asks
 * and reads the shown texts afterwards. Much of the state travels through frame::appContext(),
 * which the tests, the window and the pickers share, so its values have to be set at the right
 * moment around building a window or running a dialog. Timers and posted events only run while an
 * event loop turns, hence the waits and processEvents() calls before many checks.
 */
#include "frame/core/AppEvents.h"
#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/ListCursor.h"
#include "tests/platform/dbf/DbfFile.h"
#include "tests/navigator/services/NavTenant.h"
#include "ui/base/ListTableModel.h"
#include "navigator/Hauptfrm.h"
#include "navigator/services/StartupNotices.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace mivo;

namespace {

// Gives the tests user 1, a fixed user name and a log folder inside the tenant's own folder, so
// the login log is written where bootLog() reads it. The name and number reappear word for word in
// the logout line that LogoutLineOnlyFromTheMainWindow expects.
class MainWindow : public test::NavTenant {
protected:
    void SetUp() override {
        // The base goes first, so the values below are laid over whatever it leaves in the
        // application context.
        NavTenant::SetUp();
        frame::AppContext& ctx = frame::appContext();
        ctx.user.nuserlogin = 1;  // the administrator sees every group
        ctx.user.cusername = QStringLiteral("Anna Muster");
        ctx.paths.logFolder = folder.path();
    }
    // A log that cannot be opened gives a null string, which compares equal to an empty one; "no
    // log yet" and "empty log" therefore look the same to a test. Latin-1 turns each byte into one
    // character, so offsets into the text are byte offsets.
    QString bootLog() {
        QFile f(folder.filePath(QStringLiteral("bootlog.yqb")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Looks the folder up by a key built from today's year: in 2026 it counts the rows with the
    // key KAS_2026. A result of 1 shows both that the folder was created and that it was not
    // created twice.
    qint64 cashBookFolders() {
        return count(QStringLiteral("SELECT count(*) FROM kategorien WHERE kat_ckey = ?"),
                     {QStringLiteral("KAS_%1").arg(QDate::currentDate().year())});
    }
};

TEST_P(MainWindow, ReopensOnTheChosenGroup) {
    {
        // The first window lives in its own block and is closed and destroyed before the second is
        // built, so the chosen group can only reach the second one through something stored
        // outside the window.
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        EXPECT_TRUE(window.registryMessages().isEmpty());
        // Nothing has been stored for this tenant yet, so this is the group used without a
        // remembered one.
        EXPECT_EQ(window.haupt().selectedGroup(), QStringLiteral("Startseite"));
        window.show();
        window.haupt().selectGroup(QStringLiteral("Einkauf"));
        EXPECT_TRUE(window.close());
    }
    navigator::Hauptfrm again(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    EXPECT_EQ(again.haupt().selectedGroup(), QStringLiteral("Einkauf"));
}

// The toolbar's "Suchen" is the search dialog of the shown list; without a list it says so.
TEST_P(MainWindow, ToolbarSearchOpensTheSearchOfTheList) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    QPushButton* search = window.toolbar().button(QStringLiteral("suchen"));
    ASSERT_TRUE(search);
    // Counted after the window is up, so a message from the start would not be mistaken for the
    // one the click brings.
    const std::size_t before = messages.shown().size();
    search->click();
    ASSERT_EQ(messages.shown().size(), before + 1);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Keine Suche möglich"));
}

// On a narrow window the members past the edge are reached through "»": its menu entry presses
// the hidden member's button.
TEST_P(MainWindow, MembersThatDoNotFitAreReachedThroughTheOverflowMenu) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    // The width is set before the members are switched on, so the refresh below already has to
    // distribute them over 400 pixels.
    window.resize(400, 600);
    window.show();
    navigator::ToolbarModel& model = window.toolbar().model();
    for (const char* n : {"neu", "bearbeiten", "löschen", "kopieren", "drucken", "suchen"})
        model.setVisible(QString::fromUtf8(n), true);
    // Called once all six members are set, so that the check of the button row and the "»" button
    // sees the complete set.
    window.toolbar().Refresh();
    auto* more = window.toolbar().findChild<QToolButton*>(QStringLiteral("weitere"));
    ASSERT_TRUE(more);
    // isHidden() asks for the button's own hidden flag, not whether its parents happen to be on
    // screen.
    ASSERT_FALSE(more->isHidden());
    QPushButton* search = window.toolbar().button(QStringLiteral("suchen"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isHidden()) << "past the edge";
    // Raising the signal by hand runs what the menu does on opening without a popup that would
    // wait for input. The entry is looked up only after this.
    emit more->menu()->aboutToShow();
    QAction* entry = more->menu()->findChild<QAction*>(QStringLiteral("suchen"));
    ASSERT_TRUE(entry);
    const std::size_t before = messages.shown().size();
    entry->trigger();
    ASSERT_EQ(messages.shown().size(), before + 1);
    // The same text as after a direct click on the button, which shows that the entry ends in the
    // same action.
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Keine Suche möglich"));
}

// A drawn number is a passing note: it leaves the status line by itself, but a text that took
// its place meanwhile stays.
TEST_P(MainWindow, PassingNoteLeavesTheStatusLine) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    frame::setStatusNotice(QStringLiteral("Neue Nummer: A-1"));
    EXPECT_EQ(window.toolbar().statusText(), QStringLiteral("Neue Nummer: A-1"));
    // qWait() keeps the event loop turning, which the timer behind the notice needs; a plain sleep
    // would leave the text standing. The extra 300 ms are slack for a late timer.
    QTest::qWait(navigator::StdToolbar2::kNoticeMilliseconds + 300);
    EXPECT_TRUE(window.toolbar().statusText().isEmpty());

    frame::setStatusNotice(QStringLiteral("Neue Nummer: A-2"));
    // Replaces the second notice while its time is still running. After the same wait the old
    // notice's expiry has passed, so a clean-up that did not look at the current text would have
    // wiped this one.
    frame::setStatusText(QStringLiteral("Textbausteine nicht verfügbar"));
    QTest::qWait(navigator::StdToolbar2::kNoticeMilliseconds + 300);
    EXPECT_EQ(window.toolbar().statusText(), QStringLiteral("Textbausteine nicht verfügbar"));
}

TEST_P(MainWindow, EndeabfragenNoKeepsTheWindow) {
    // Stored before the window is built, so it holds from the window's start on.
    settings->savesetting(QStringLiteral("Endeabfragen"), QStringLiteral("1"));
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    // One answer for the one question of the first close(). None is queued for the second:
    // lautoabmelden lets the window go although Endeabfragen is still on.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(window.close());
    frame::appContext().run.lautoabmelden = true;
    EXPECT_TRUE(window.close());
}

// Each block ends the picker in a different way and checks what is left in the global pick and nav
// values. The expected pick is -1/-1 after Escape, 0 after OK without a list, and untouched after
// the close box.
TEST_P(MainWindow, PickerEscapeAndOkRestoreGlobals) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1000, 800);
    window.show();
    frame::appContext().nav.akt_ckey = QStringLiteral("CALLER");
    // The picker is handed finished rows, while the main window gets the path of the menu file;
    // the rows are narrowed to edition 0 first.
    const auto rows = nav::menuBaumForEdition(nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 0);
    {
        navigator::Auswahl picker(*db, rows, 1, &window);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Auswahl"));
        // 90 percent of the frame's width of 1000.
        EXPECT_EQ(picker.width(), 900);
        // Overwritten after the picker was built, so the CALLER expected below the block must come
        // from a value the picker had kept by then.
        frame::appContext().nav.akt_ckey = QStringLiteral("INSIDE");
        frame::appContext().pick = {};
        // exec() does not return before the dialog ends, so the key press is queued first and
        // fires once exec() turns its event loop. Naming the picker as the context drops the call
        // if the picker is destroyed earlier.
        QTimer::singleShot(0, &picker, [&picker] { QTest::keyClick(&picker, Qt::Key_Escape); });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, -1);
        EXPECT_EQ(frame::appContext().pick.npos, -1);
    }
    // Checked outside the block, when the picker has been destroyed as well; inside it, the
    // restoring need not be finished yet.
    EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("CALLER"));
    {
        navigator::Auswahl picker(*db, rows, 1, &window);
        QTimer::singleShot(0, &picker, [&picker] { picker.haupt().okButton()->click(); });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, 0);  // no list: 0
    }
    {
        // the close box leaves what the caller had
        navigator::Auswahl picker(*db, rows, 1, &window);
        // Values that neither Escape (-1) nor OK without a list (0) would leave behind. They are
        // set after the picker is built, so finding 77 and 5 again shows that neither showing nor
        // closing it wrote to pick.
        frame::appContext().pick.nnummer = 77;
        frame::appContext().pick.npos = 5;
        QTimer::singleShot(0, &picker, [&picker] { picker.close(); });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, 77);
        EXPECT_EQ(frame::appContext().pick.npos, 5);
    }
    {
        // opened from a modal form while the program's timers tick: they go on, and both
        // windows end as asked
        QDialog form(&window);
        form.setModal(true);
        // ticks counts over the whole block, ticksInPicker only the share that falls into the
        // picker's exec().
        int ticks = 0, ticksInPicker = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(5);
        // Runs inside form.exec(), so the picker's event loop is nested in the form's. The picker
        // has to end first; only then can accept() let the outer loop return.
        QTimer::singleShot(0, &form, [&] {
            navigator::Auswahl picker(*db, rows, 1, &form);
            // With a tick every 5 ms, 60 ms leave room for about twelve while the picker is open.
            // The check below asks for just one, so a slow machine does not fail it.
            QTimer::singleShot(60, &picker, [&picker] { QTest::keyClick(&picker, Qt::Key_Escape); });
            const int before = ticks;
            picker.exec();
            ticksInPicker = ticks - before;
            EXPECT_EQ(frame::appContext().pick.nnummer, -1);
            // Ending the picker must not take its parent form with it.
            EXPECT_TRUE(form.isVisible());
            form.accept();
        });
        EXPECT_EQ(form.exec(), QDialog::Accepted);
        EXPECT_GT(ticksInPicker, 0);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("CALLER"));
    }
}

// The change documentation counts the shipped changes since the last start's date that are
// not internal; without the file there are none.
TEST(ChangeDocumentation, CountsTheChangesSinceTheLastStart) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("dokumentation.dbf"));
    EXPECT_EQ(navigator::changeDocumentationRows(datei, QDate(2026, 1, 1)), 0);
    ASSERT_TRUE(test::writeDbf(datei, {{"DOK_DDATE", 'D', 8}, {"DOK_LINT", 'L', 1}},
                               {{false, {"20251231", "F"}},
                                {false, {"20260101", "F"}},
                                {false, {"20260301", "T"}},
                                {true, {"20260401", "F"}},
                                {false, {"20260501", "F"}}}));
    // Of the five rows 20251231 is too early, 20260301 is internal and 20260401 carries the
    // leading true flag. That leaves 20260101 and 20260501, so 2; the start date itself counts.
    EXPECT_EQ(navigator::changeDocumentationRows(datei, QDate(2026, 1, 1)), 2);
    EXPECT_EQ(navigator::changeDocumentationRows(datei, QDate(2026, 6, 1)), 0);
}

// The start-up notices of the main window: the overdue deliveries in their own modeless list,
// the year's cash-book folder, the due directives, the change documentation once; a full
// refresh (F5) brings back all but the documentation.
TEST_P(MainWindow, StartupNoticesAtStartAndAtFullRefresh) {
    // The setting and the rows below must be in place before the window is built, because the
    // notices are checked right after its constructor. One order position three days overdue gives
    // one line in the list, and the directive was due yesterday.
    settings->savesetting(QStringLiteral("bestmeld"), QStringLiteral("1"));
    const qint64 order = db->nextId(QStringLiteral("bestell"), QStringLiteral("bes_nid"));
    db->exec(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nextid, bes_nbearb2) VALUES (?, 'B-7', 1)"), {order});
    db->exec(QStringLiteral("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_dldate, bdt_nmenge) VALUES (?, ?, ?, 3)"),
             {db->nextId(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid")), order, QDate::currentDate().addDays(-3)});
    db->exec(QStringLiteral("INSERT INTO anordnungen (ano_nid, ano_nperid, ano_nivall, ano_ddatum) VALUES (?, 0, 1, ?)"),
             {db->nextId(QStringLiteral("anordnungen"), QStringLiteral("ano_nid")), QDate::currentDate().addDays(-1)});
    // The flag asks for the documentation notice. The start clears it, as checked below, and that
    // is why a full refresh does not come back to it.
    frame::appContext().run.ldocumentation = true;

    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    // Searches the top-level windows, since the overdue list is a window of its own and not a
    // child the main window would hand out. Hidden lists are skipped, so one that was replaced but
    // not yet destroyed does not count. The contents are checked on every visible list, at the
    // start and after the refresh alike.
    auto overdueLists = [&] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<frame::FehlermeldungenDialog*>(w); list && list->isVisible()) {
                EXPECT_EQ(list->windowTitle(), QStringLiteral("Liefertermine überschritten"));
                EXPECT_FALSE(list->isModal());
                EXPECT_EQ(list->grid()->model()->rowCount(), 1);
                EXPECT_EQ(list->grid()->model()->index(0, 0).data().toString().trimmed(),
                          QStringLiteral("Bestellung B-7 Liefertermin überschritten"));
                ++n;
            }
        return n;
    };
    EXPECT_EQ(overdueLists(), 1);
    EXPECT_EQ(cashBookFolders(), 1);
    // the directive window is not there yet; no shipped change documentation: nothing to show
    EXPECT_EQ(messages.shownTexts(), QStringList({QStringLiteral("Die Anzeige betrieblicher Anordnungen ist nicht verfügbar.")}));
    EXPECT_FALSE(frame::appContext().run.ldocumentation);

    // the error list counts as an open window: F5 asks to close it first
    messages.answerMessage(frame::ResultYes);
    // The refresh goes through the start-up notices again with the same data, so the list has to
    // be replaced, not doubled, and the cash-book folder of the year must stay a single one.
    window.refreshall();
    QApplication::processEvents();
    EXPECT_EQ(overdueLists(), 1);  // the list of the first start gave way to the new one
    EXPECT_EQ(cashBookFolders(), 1);
    const QStringList shown = messages.shownTexts();
    // The recorder keeps the message from the start: index 0 is that one, index 1 the question
    // that names the open list by its title, index 2 the directive notice of the refresh.
    ASSERT_EQ(shown.size(), 3) << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(shown.at(1).contains(QStringLiteral("Liefertermine überschritten")));
    EXPECT_EQ(shown.at(2), QStringLiteral("Die Anzeige betrieblicher Anordnungen ist nicht verfügbar."));  // the directive again, the documentation not
}

// F5 builds the window's data session anew: cursors and pending changes of the old one are
// gone and the rows are read fresh; an open form answered "No" stops it before anything changes.
TEST_P(MainWindow, FullRefreshWorksOnAFreshSession) {
    const qint64 id = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, 'Alt')"), {id});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    const QString group = window.haupt().selectedGroup();
    // The name curwork serves as the marker of the old session: it stays open after the refused
    // refresh and is unknown after the accepted one.
    db::Cursor& work = window.haupt().session().openTable(QStringLiteral("adresse"), QStringLiteral("curwork"));
    ASSERT_TRUE(work.first());
    work.setValue(QStringLiteral("adr_cname"), db::Value(QStringLiteral("Ungespeichert")));
    ASSERT_TRUE(window.haupt().session().hasPendingChanges());
    // Written through a second connection while the window's session still holds 'Ungespeichert'.
    // Reading 'Neu' at the end shows two things at once: the pending edit was dropped rather than
    // saved, and the row came from the database rather than from a buffer.
    connect()->exec(QStringLiteral("UPDATE adresse SET adr_cname = 'Neu' WHERE adr_nid = ?"), {id});

    // Any visible top-level window will do as an open form; this one has no connection to the main
    // window.
    QWidget form;
    form.setWindowTitle(QStringLiteral("Adresse"));
    form.show();
    // The address is compared only for the refused refresh. After the accepted one the test goes
    // by the content, since a new session could come to lie at the old address.
    db::DataSession* before = &window.haupt().session();
    messages.answerMessage(frame::ResultNo);
    window.refreshall();
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Abgebrochen"));
    EXPECT_EQ(&window.haupt().session(), before);
    EXPECT_TRUE(window.haupt().session().isOpen(QStringLiteral("curwork")));
    EXPECT_TRUE(window.haupt().session().hasPendingChanges());
    EXPECT_TRUE(form.isVisible());

    // From here on the reference work must not be used any more: it belongs to the session that
    // the refresh replaces.
    messages.answerMessage(frame::ResultYes);
    window.refreshall();
    EXPECT_FALSE(form.isVisible());
    db::DataSession& fresh = window.haupt().session();
    EXPECT_FALSE(fresh.isOpen(QStringLiteral("curwork")));
    EXPECT_FALSE(fresh.hasPendingChanges());
    // The same name can be opened again, as the new session knows nothing of the old cursor.
    db::Cursor& again = fresh.openTable(QStringLiteral("adresse"), QStringLiteral("curwork"));
    ASSERT_TRUE(again.first());
    EXPECT_EQ(again.value(QStringLiteral("adr_cname")).toString().trimmed(), QStringLiteral("Neu"));
    EXPECT_EQ(window.haupt().selectedGroup(), group);  // the group bar was built again on the same group
}

// Closing the main window appends the logout line to the login log; a picker writes none.
TEST_P(MainWindow, LogoutLineOnlyFromTheMainWindow) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    const auto rows = nav::menuBaumForEdition(nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 0);
    {
        navigator::Auswahl picker(*db, rows, 1, &window);
        // Shown first, so that close() ends a picker that was really open.
        picker.show();
        EXPECT_TRUE(picker.close());
    }
    EXPECT_EQ(bootLog(), QString());
    // Taken just before the close, as the lower bound for the time in the log.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(window.close());
    const QString log = bootLog();
    const QString lead = QStringLiteral("User :         1 Anna Muster Logout:");
    ASSERT_TRUE(log.startsWith(lead)) << log.toStdString();
    // The stamp follows the lead without a gap and is 19 characters long: ten for the date, a
    // space and eight for the time.
    const QDateTime stamp = QDateTime::fromString(log.mid(lead.size(), 19), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // The stamp has whole seconds, while before has milliseconds. Before at 12:00:05.8 and a stamp
    // of 12:00:05 give 0, a stamp of 12:00:07 gives -1; up to two seconds of delay are allowed.
    EXPECT_GE(stamp.secsTo(before), -2);
    EXPECT_LE(stamp.secsTo(before), 0);
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(log.count(QStringLiteral("Logout:")), 1);
}

// Ctrl+A marks every row of a list with a mark column, also from the search box; without a
// mark column the search box keeps its own Ctrl+A.
TEST_P(MainWindow, CtrlAMarksEveryRowOfAMarkableList) {
    for (int i = 0; i < 3; ++i)
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"),
                 {db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid")), QStringLiteral("Firma %1").arg(i)});
    // Each round builds a new window and model, so marks or focus from the round without a mark
    // column cannot leak into the other.
    for (const bool markColumn : {false, true}) {
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        window.show();
        db::ListSpec spec;
        spec.table = QStringLiteral("adresse");
        spec.columns = {QStringLiteral("adr_cname")};
        spec.pageSize = 2;  // a row beyond the first page is marked too
        std::vector<ui::GridColumn> columns;
        if (markColumn)
            columns.push_back(ui::GridColumn{QStringLiteral("auswahl"), {}, {}, true});
        columns.push_back(ui::GridColumn{QStringLiteral("adr_cname"), QStringLiteral("adr_cname"), {}, false});
        // The model takes over the list cursor and itself belongs to the window, which deletes it
        // at the end of the round.
        auto* model = new ui::ListTableModel(std::make_unique<db::ListCursor>(*db, spec), columns, &window);
        QTableView* grid = window.haupt().listGrid();
        grid->setModel(model);
        auto* search = window.haupt().findChild<QLineEdit*>(QStringLiteral("suchen"));
        // Gives the box something to select; with an empty box the two outcomes of Ctrl+A could
        // not be told apart.
        search->setText(QStringLiteral("abc"));
        // A widget only receives the keyboard focus in the active window, so the window is
        // activated before setFocus().
        QApplication::setActiveWindow(&window);
        search->setFocus();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        const db::ListCursor& list = model->list();
        // 3 and not 2: marking covers the whole list and not just the page of two rows that was
        // loaded.
        EXPECT_EQ(list.tickedKeys().size(), markColumn ? 3u : 0u) << markColumn;
        // Shows who handled the key. With a mark column the list took it and nothing in the box is
        // selected; without one the box selected its own text.
        EXPECT_EQ(search->selectedText(), markColumn ? QString() : QStringLiteral("abc")) << markColumn;
        if (markColumn) {
            // Marking rows on a later page does not leave the list standing there.
            EXPECT_EQ(list.currentRow(), 0);
        }
    }
}

TEST_P(MainWindow, ResizedWindowPlacesItsBandsAsTheLayoutSays) {
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("90"), QStringLiteral("grid0\\size"));
    for (int i = 0; i < 2; ++i)
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"),
                 {db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid")), QStringLiteral("Firma %1").arg(i)});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    db::ListSpec spec;
    spec.table = QStringLiteral("adresse");
    spec.columns = {QStringLiteral("adr_cname")};
    auto* model = new ui::ListTableModel(std::make_unique<db::ListCursor>(*db, spec),
                                         std::vector<ui::GridColumn>{{QStringLiteral("adr_cname"), QStringLiteral("adr_cname"), {}, false}},
                                         &window);
    navigator::MainForm& haupt = window.haupt();
    haupt.listGrid()->setModel(model);
    haupt.detailGrid()->show();
    window.show();
    auto* picture = haupt.findChild<QLabel*>(QStringLiteral("bild"));
    // Small, large, then in between, so that shrinking is checked as well as growing.
    for (const QSize size : {QSize(640, 480), QSize(1600, 1200), QSize(900, 700)}) {
        window.resize(size);
        // Lets the resize and layout events run; the geometries read below could otherwise be
        // those of the previous size.
        QApplication::processEvents();
        const QSize frame = window.centralWidget()->size();
        // Computed again from the form's own input, so the placed widgets are compared with the
        // layout function as well as with fixed numbers.
        const navigator::NavLayout layout = navigator::layoutNavigator(haupt.layoutInput());
        // The toolbar is the bottom band, 74 pixels high over the full width: in an area 480 high
        // it starts at 406.
        EXPECT_EQ(window.toolbar().geometry(), QRect(0, frame.height() - 74, frame.width(), 74)) << size.width();
        EXPECT_EQ(window.toolbar().geometry(), layout.toolbar);
        EXPECT_EQ(haupt.geometry(), layout.window);
        EXPECT_TRUE(haupt.listGrid()->isVisible());
        EXPECT_TRUE(haupt.detailGrid()->isVisible());
        EXPECT_FALSE(picture->isVisible());
        // A stored share of 90 is used as 75.
        const QList<int> parts = haupt.listSplitter()->sizes();
        ASSERT_EQ(parts.size(), 2);
        // The sizes are whole pixels, so the share may be off by one point; 300 and 100 would give
        // exactly 75.
        EXPECT_NEAR(parts[0] * 100.0 / (parts[0] + parts[1]), 75.0, 1.0) << size.width();
    }
    // Without a list the empty-folder picture takes the list area and the detail grid goes.
    haupt.listGrid()->setModel(nullptr);
    // Differs from the last size of 900 by 700, so a resize event is sure to come and the bands
    // are placed again, now without a list.
    window.resize(1000, 800);
    QApplication::processEvents();
    EXPECT_FALSE(haupt.listGrid()->isVisible());
    EXPECT_FALSE(haupt.detailGrid()->isVisible());
    EXPECT_TRUE(picture->isVisible());
}

TEST_P(MainWindow, PickerIsAuswahlAt90PercentOfTheFrame) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.setGeometry(100, 100, 1000, 800);
    window.show();
    navigator::Auswahl picker(*db, nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 1, &window);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Auswahl"));
    // 90 percent of 1000 by 800 is 900 by 720. The remaining 100 and 80 are split evenly, which
    // puts the picker 50 to the right of and 40 below the frame's corner.
    EXPECT_EQ(picker.geometry(), QRect(window.geometry().topLeft() + QPoint(50, 40), QSize(900, 720)));
    // The picker is not shown yet, so isVisible() would be false for every child; isHidden() tells
    // that the group bar was hidden on purpose.
    EXPECT_TRUE(picker.haupt().findChild<QWidget*>(QStringLiteral("hauptgruppen"))->isHidden());
    // The button row sits where the layout puts it: OK two button widths left of the centre.
    picker.show();
    QApplication::processEvents();
    const navigator::NavLayout layout = navigator::layoutNavigator(picker.haupt().layoutInput());
    ASSERT_EQ(layout.pickerButtons.size(), 5u);
    const QPushButton* ok = picker.haupt().okButton();
    EXPECT_EQ(ok->geometry(), layout.pickerButtons[0]);
    // In a picker 900 wide with buttons of 100, OK would start at 450 - 200 = 250.
    EXPECT_EQ(ok->x(), picker.haupt().width() / 2 - 2 * ok->width());
    EXPECT_EQ(picker.haupt().cancelButton()->geometry(), layout.pickerButtons[1]);
}

// A picker opened with "filter:<condition>" keeps the whole rest as the list's restriction; a
// condition that does not parse is reported and the picker then offers no folder to list.
TEST_P(MainWindow, PickerFilterRestrictsOrListsNothing) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    const auto rows = nav::menuBaumForEdition(nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 0);
    // The folder tree is found by its object name; an item count of 0 is how "no folder to list"
    // shows.
    const auto tree = [](navigator::Auswahl& p) { return p.haupt().findChild<QTreeWidget*>(QStringLiteral("tree1")); };
    {
        navigator::Auswahl picker(*db, rows, 1, &window);
        EXPECT_TRUE(picker.haupt().extFilter().isEmpty());
        EXPECT_GT(tree(picker)->topLevelItemCount(), 0);
    }
    {
        // The value holds a colon of its own, so the text may only be split at the first one; a
        // cut at each colon would lose " Nord'".
        navigator::Auswahl picker(*db, rows, 1, &window, QStringLiteral("filter:adr_cort = 'Ulm: Nord'"));
        EXPECT_EQ(picker.haupt().extFilter(), QStringLiteral("adr_cort = 'Ulm: Nord'"));
        EXPECT_FALSE(picker.haupt().listsNothing());
        EXPECT_GT(tree(picker)->topLevelItemCount(), 0);
        EXPECT_TRUE(messages.shownTexts().isEmpty());
    }
    {
        // The prefix is recognised in capitals too. The open bracket is never closed, which makes
        // the condition unparsable.
        navigator::Auswahl picker(*db, rows, 1, &window, QStringLiteral("FILTER:adr_cort = ("));
        EXPECT_TRUE(picker.haupt().listsNothing());
        EXPECT_EQ(tree(picker)->topLevelItemCount(), 0);
        // Asked relative to the picker, because the picker itself is never shown here.
        EXPECT_FALSE(picker.haupt().listGrid()->isVisibleTo(&picker));
        // The recorder runs through the whole test, so exactly one message also means that the two
        // pickers before gave none.
        ASSERT_EQ(messages.shownTexts().size(), 1);
        EXPECT_TRUE(messages.shownTexts().first().startsWith(QStringLiteral("Die Filterbedingung \"adr_cort = (\" ist ungültig")));
    }
}

// Repeats each TEST_P of this suite for every engine in engines(); the plain ChangeDocumentation
// test works on a file alone and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, MainWindow, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
