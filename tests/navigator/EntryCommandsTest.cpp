/*
 * Drives the navigator's toolbar, lists and picker through real widgets on a seeded database, and
 * checks which entry form, subsystem or routine a command reaches and with which arguments.
 * Recording callbacks are registered for the forms and services, and scripted answers reply to the
 * message boxes. A typical test seeds rows, opens a window, clicks a tree node to fill the list,
 * chooses a row or sets ticks, and presses a button. Registrations outlive a window, so the tests
 * take back the handlers they register for themselves. The last two tests need no database and
 * exercise the run window and the option group alone.
 */
#include "tests/navigator/services/NavTenant.h"
#include "tests/navigator/ListWindowSteps.h"
#include "tests/support/InjectedStandIn.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "ui/base/Fortschritt.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/EntryCommands.h"
#include "navigator/EntryRunWindow.h"
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ToolbarWidgets.h"
#include "navigator/entries/CopyServices.h"
#include "navigator/entries/Nachkalk.h"
#include "navigator/services/Hauptliste.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"
#include "frame/nav/Bezahlt.h"
#include "time/Abwesenheit.h"
#include "time/Registration.h"
#include "time/ZeitDienste.h"
#include "time/Zeittext.h"
#include "navigator/entries/EntryDeleteHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace mivo;

namespace {

// Decodes the literal as UTF-8, which names with umlauts such as löschen or oberfläche depend on.
QString t(const char* s) { return QString::fromUtf8(s); }

// Entry forms as fixtures that record what they were opened with.
struct RecordingForms {
    // All names share one list of calls, so the order in which different forms were opened can be
    // read from it.
    explicit RecordingForms(QStringList names) : names_(std::move(names)) {
        // The lambdas hold this, so the object must stay at its address until the destructor has
        // unregistered them.
        for (const QString& name : names_)
            nav::registerEntryForm(name, [this, name](const nav::EntryFormCall& call) {
                calls.push_back(call);
                return true;
            });
    }
    // Unregistering here also covers a failed ASSERT, which returns from the test early; otherwise
    // a callback would point to an object that is gone.
    ~RecordingForms() {
        for (const QString& name : names_)
            nav::unregisterEntryForm(name);
    }
    // One element for each opening, in order. The tests read it by index and check the size first,
    // because an index past the end is undefined.
    std::vector<nav::EntryFormCall> calls;

private:
    QStringList names_;
};

// Gives each test four addresses and four articles with the ids 1 to 4, a number range for both
// types and a user with full rights. The members db, messages, settings and folder come from the
// base fixture.
class EntryCommandsTest : public test::NavTenant {
protected:
    // The base setup has to run first, since db and folder are used right after it.
    void SetUp() override {
        NavTenant::SetUp();
        // These tables are added to those the base fixture brings: adresse, nummern and bestell
        // are filled in this document without being created here. A table that a single test
        // needs, such as lagerplatz, is created in that test.
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "aufgaben", "eingangsrg", "papierkorb", "artikel", "stueckliste", "invdetails",
                                       "artlief", "oberfläche", "artikellng", "sperren", "person", "kdzusatz", "felder", "kdfelder", "kennzeichen",
                                       "prioritäten", "kundenstati", "preisgrp", "umsatzsteuer", "columnsort", "auftragzusatz",
                                       "auftragsarten", "adtzusatz", "zahlungen", "werk", "auftragbestell"});
        navigator::registerToolbarMembers();  // as the program registers them at start
        frame::AppContext& ctx = frame::appContext();
        ctx.user.nuserlogin = 1;  // the administrator: every group and right
        ctx.paths.cdefpath = folder.path();
        // One range from 1 to 9999 for each type. The hash signs of the mask take the number
        // padded with zeros, so the first number drawn is K0001 for ADR and T0001 for ART, which
        // the copy test expects.
        for (const auto& [key, mask] : {std::pair{"ADR", "K####"}, std::pair{"ART", "T####"}})
            db->exec(t("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, 1, 9999, 1)"),
                     {db->nextId(t("nummern"), t("num_nid")), t(key), t(mask)});
        // The ids are set by hand so that tests can name an entry by its number. The seeded
        // numbers K91 to K94 and T91 to T94 are shorter than the mask and so differ from what the
        // range will give out.
        for (int i = 1; i <= 4; ++i) {
            db->exec(t("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_ckdnr) VALUES (?, ?, ?, ?)"),
                     {i, QStringLiteral("FIRMA%1").arg(i), QStringLiteral("Firma %1 GmbH").arg(i), QStringLiteral("K9%1").arg(i)});
            db->exec(t("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert) VALUES (?, ?, ?, 1)"),
                     {i, QStringLiteral("T9%1").arg(i), QStringLiteral("Blech %1").arg(i)});
        }
        // Passes the node clicked in the tree on to the list area of the same window, which then
        // fills the grid that the tests read.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        // Only the article copy is set, to a function that does nothing: the tests look at the
        // copied row and its number, not at what a service would add to it.
        navigator::entries::CopyServices services;
        services.copyArtikel = [](db::DataSession&, qint64, qint64) {};
        navigator::entries::setCopyServices(services);
    }
    // Clears what SetUp and pickRoot registered outside the fixture, so that nothing carries over
    // into the next test, even when a test stopped halfway. It happens before the base fixture
    // takes its own parts down.
    void TearDown() override {
        navigator::setListBuilder({});
        navigator::entries::setCopyServices({});
        nav::registerSubsystem(t("ordner"), {});
        NavTenant::TearDown();
    }
    // The folder picker of the copy choosing the type's root under its key.
    void pickRoot(const QString& key) {
        // The answer replaces the whole map, for ADR with nwohin 0 and ckey ADR, so the copy goes
        // on without a dialog. The handler stays registered until the test or TearDown sets an
        // empty one.
        nav::registerSubsystem(t("ordner"), [key](const QVariantMap&, QVariantMap& answer) {
            answer = {{t("nwohin"), 0}, {t("ckey"), key}};
            return true;
        });
    }
    void click(navigator::MainForm& form, const QString& group, const QString& key) { test::clickNode(form, group, key); }
    static std::vector<qint64> ids(const navigator::ListArea& area) { return test::listedIds(area); }
    // Reads the id behind the grid's current index. The result is 0 without a current row or
    // before a list is built; seeded ids start at 1, so 0 cannot be mistaken for an entry.
    static qint64 current(navigator::MainForm& form) {
        const navigator::ListArea& area = navigator::ListArea::of(form);
        const QModelIndex at = form.listGrid()->currentIndex();
        return at.isValid() && area.rows() ? area.rows()->id(at.row()) : 0;
    }
    // Makes the entry the current row with only its tick, as a click on it does.
    static void choose(navigator::MainForm& form, qint64 id) {
        navigator::ListArea& area = navigator::ListArea::of(form);
        // The assertion leaves only this helper, not the calling test. After an id that is not
        // listed the failure is recorded and the test goes on with the ticks and the current row
        // unchanged.
        const int row = area.rows()->rowOf(id);
        ASSERT_GE(row, 0) << id;
        area.model()->setTicked({id});
        form.listGrid()->setCurrentIndex(area.model()->index(row, 0));
    }
    // Table and key are put into the text because names cannot be bound, while the id is. The word
    // for false is asked of the database, so the query does not commit to one engine's spelling. A
    // row that is missing altogether also gives false, just like one in the bin.
    bool live(const QString& table, const QString& key, qint64 id) {
        return count(t("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND row_deleted = %3").arg(table, key, db->falseLiteral()), {id}) == 1;
    }
    // For the review of the windows: MIVO_SCREENSHOT_DIR names where the pictures go.
    void shot(QWidget& w, const QString& name) {
        // Without the variable the method returns before it creates a directory or grabs anything,
        // so an ordinary run leaves no pictures behind.
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Pending layout and paint events are handled first, so the picture shows the state after
        // the last click. The engine's name in the file name keeps runs on different engines from
        // overwriting each other's pictures.
        QCoreApplication::processEvents();
        w.grab().save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name, QString::fromStdString(test::engineName(GetParam())))));
    }
};

// The entry commands of the bar on an address and an article list: Neu and Bearbeiten (also by
// Enter) open the type's form, Kopieren gives the copy a fresh number of the range, opens its
// form and makes it the current row, Löschen (also by Del) puts it in the bin and the list
// goes on at the row above, the bin view restores it and hands the bar back.
TEST_P(EntryCommandsTest, TheBarCommandsOnAnAddressAndAnArticleList) {
    // Both cases go through the same steps. They differ in the node, the table and field names and
    // the number expected for the copy, and further down in the question that only the address
    // copy has scripted.
    struct Case {
        const char* group;
        const char* key;
        const char* table;
        const char* idField;
        const char* numberField;
        const char* firstNumber;
    } cases[] = {{"Vertrieb", "ADR", "adresse", "adr_nid", "adr_ckdnr", "K0001"},
                 {"Artikel", "ART", "artikel", "art_nid", "art_nnr", "T0001"}};
    RecordingForms forms({t("adresse"), t("artikel")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString table = t(c.table), idField = t(c.idField);
        // Built from the shipped menu tree, so the groups and keys clicked below have to exist
        // there. Each case gets a window of its own and thus starts outside the bin view.
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        // Wide enough that the program's own members leave the bin on the bar, not in its overflow.
        window.resize(2400, 900);
        window.show();
        // A second call on the same window returns the object that is already there, so attaching
        // twice does not wire the commands twice.
        navigator::EntryCommands& commands = navigator::EntryCommands::attach(window);
        EXPECT_EQ(&navigator::EntryCommands::attach(window), &commands) << "once per window";
        navigator::MainForm& form = window.haupt();
        click(form, t(c.group), t(c.key));
        navigator::ListArea& area = navigator::ListArea::of(form);
        ASSERT_EQ(ids(area), (std::vector<qint64>{1, 2, 3, 4}));
        auto button = [&](const char* name) { return window.toolbar().button(t(name)); };
        for (const char* name : {"neu", "bearbeiten", "löschen", "kopieren", "papierkorb"})
            EXPECT_TRUE(button(name)->isVisible() && button(name)->isEnabled()) << name;
        // Restoring is hidden outside the bin, whereas the other commands are disabled inside it.
        // That is why this button is checked by visibility and the others, in the bin view, by
        // isEnabled.
        EXPECT_FALSE(button("wiederherstellen")->isVisible());

        // The recorder lives across both cases, so the calls of the address case are dropped
        // before those of the article case are counted from 1 again.
        forms.calls.clear();
        button("neu")->click();
        ASSERT_EQ(forms.calls.size(), 1u);
        EXPECT_EQ(forms.calls[0].form, table);
        EXPECT_EQ(forms.calls[0].args.value(0).toLongLong(), 0) << "a new entry";

        choose(form, 3);
        QTest::keyClick(form.listGrid(), Qt::Key_Return);
        // A command that refuses to work tells its reason in a message, so the texts shown so far
        // are printed when the count is wrong.
        ASSERT_EQ(forms.calls.size(), 2u) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(forms.calls[1].args.value(0).toLongLong(), 3) << "Bearbeiten opens the current row";

        choose(form, 2);
        pickRoot(t(c.key));
        // The answer must be queued before the click, because the question is asked and answered
        // while click() is still running.
        if (table == u"adresse")
            messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
        button("kopieren")->click();
        // The seeded ids end at 4, so a maximum of 5 means that exactly the next id was taken for
        // the copy; a maximum of 4 would mean that nothing was copied.
        const qint64 copy = count(t("SELECT MAX(%1) FROM %2").arg(idField, table));
        ASSERT_EQ(copy, 5) << messages.shownTexts().join(u'|').toStdString();
        // The blanks that a fixed-width column would add are cut off, so the comparison holds
        // whichever way the engine returns the field.
        EXPECT_EQ(db->scalar(t("SELECT %1 FROM %2 WHERE %3 = 5").arg(t(c.numberField), table, idField)).toString().trimmed(), t(c.firstNumber));
        ASSERT_EQ(forms.calls.size(), 3u);
        EXPECT_EQ(forms.calls[2].args.value(0).toLongLong(), copy) << "a single copy opens its form";
        EXPECT_EQ(ids(area), (std::vector<qint64>{1, 2, 3, 4, 5}));
        EXPECT_EQ(current(form), copy) << "the copy is the current row";
        if (table == u"adresse")
            shot(window, t("nach-kopieren"));

        choose(form, 3);
        // Read before the deletion, because the row positions shift afterwards. The list stands in
        // the order 1 to 5 here, so the row above entry 3 is that of entry 2.
        const qint64 above = area.rows()->id(area.rows()->rowOf(3) - 1);
        messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 1 Eintrag löschen"
        QTest::keyClick(form.listGrid(), Qt::Key_Delete);
        EXPECT_FALSE(live(table, idField, 3)) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(ids(area), (std::vector<qint64>{1, 2, 4, 5}));
        EXPECT_EQ(current(form), above) << "the list goes on at the row above";

        // The button is a toggle: this click turns the bin view on, and the one after the restore
        // turns it off and brings the normal list back.
        button("papierkorb")->click();
        EXPECT_TRUE(commands.binView());
        EXPECT_TRUE(button("papierkorb")->isChecked());
        EXPECT_EQ(ids(area), (std::vector<qint64>{3})) << "the bin lists the deleted entry";
        EXPECT_TRUE(button("wiederherstellen")->isVisible() && button("wiederherstellen")->isEnabled());
        for (const char* name : {"neu", "löschen", "kopieren", "drucken"})
            EXPECT_FALSE(button(name)->isEnabled()) << name << " in the bin view";
        if (table == u"adresse")
            shot(window.toolbar(), t("toolbar-papierkorb"));
        // The id is looked up in the rows now shown, so this works because the bin lists entry 3.
        // On the normal list it would not be found at this point.
        choose(form, 3);
        messages.answerMessage(frame::ResultYes);  // "Möchten Sie diesen Eintrag wirklich wiederherstellen ?"
        button("wiederherstellen")->click();
        EXPECT_TRUE(live(table, idField, 3));
        EXPECT_TRUE(ids(area).empty()) << "restored entries leave the bin";

        button("papierkorb")->click();
        EXPECT_FALSE(commands.binView());
        EXPECT_EQ(ids(area), (std::vector<qint64>{1, 2, 3, 4, 5}));
        EXPECT_FALSE(button("wiederherstellen")->isVisible());
        for (const char* name : {"neu", "bearbeiten", "löschen", "kopieren"})
            EXPECT_TRUE(button(name)->isEnabled()) << name << " after the bin view";
        // Undoes the case: the picker's answer for this key goes, and the copy is removed from the
        // table itself instead of being put in the bin. The table is then back to its four seeded
        // entries.
        nav::registerSubsystem(t("ordner"), {});
        db->exec(t("DELETE FROM %1 WHERE %2 = 5").arg(table, idField));
    }
}

// A list whose type has no form of its own says which form is missing and opens nothing; the
// bin view ends when another node is listed.
// The picker's OK answers the entry the user chose (the current row, else the ticked one), and
// the main list's ticks reach the dialogs that read it.
TEST_P(EntryCommandsTest, ThePickerAnswersTheChosenEntryAndTheMainListReachesDialogs) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    // In the third case entries 1 and 4 are ticked and 4 is current. The answer 4 shows that the
    // current row wins over the first tick; the second case shows that a tick is used only when no
    // row is current.
    struct Fall {
        const char* name;
        qint64 current;  // 0: no current row
        std::vector<qint64> ticks;
        qint64 answer;
    } faelle[] = {{"current row", 3, {3}, 3}, {"only a tick", 0, {2}, 2}, {"two ticks, the current row answers", 4, {1, 4}, 4}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Drops the answer of the previous round, so the check after exec sees only what this
        // picker wrote.
        frame::appContext().pick = {};
        navigator::Auswahl picker(*db, rows, 1, &window);
        // exec() blocks in its own event loop, so the user's steps are queued beforehand and run
        // once that loop is going. The click on OK at their end closes the dialog and lets exec()
        // return.
        QTimer::singleShot(0, &picker, [&] {
            navigator::ListArea& area = navigator::ListArea::of(picker.haupt());
            ASSERT_TRUE(area.rows());
            area.model()->setTicked(f.ticks);
            // For 0 the current index is cleared explicitly, so the case with only a tick does not
            // depend on the row a fresh list starts on.
            if (f.current != 0)
                picker.haupt().listGrid()->setCurrentIndex(area.model()->index(area.rows()->rowOf(f.current), 0));
            else
                picker.haupt().listGrid()->setCurrentIndex({});
            picker.haupt().okButton()->click();
        });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, f.answer);
    }
    navigator::MainForm& form = window.haupt();
    click(form, t("Vertrieb"), t("ADR"));
    navigator::ListArea::of(form).model()->setTicked({2, 3});
    // The cursor is what dialogs read. The ticks set in the grid's model must appear in its column
    // auswahl without the test saving or reloading anything, with the entry's id beside them in
    // interne_id.
    db::Cursor* liste = navigator::hauptliste();
    ASSERT_NE(liste, nullptr);
    std::vector<qint64> ticked;
    for (int r = 0; r < liste->rowCount(); ++r)
        if (liste->value(r, liste->fieldIndex(t("auswahl"))).toBool())
            ticked.push_back(liste->value(r, liste->fieldIndex(t("interne_id"))).toInt());
    EXPECT_EQ(ticked, (std::vector<qint64>{2, 3}));
}

// The picker's "Neu" makes an entry of the picker's type in its entry form, modal over the
// picker, and lists it as the current row, so that OK answers it: a stock place picked for a
// posting can be made on the spot.
TEST_P(EntryCommandsTest, ThePickersNeuMakesAnEntryOfItsTypeAndOKAnswersIt) {
    // The table starts empty, so the picker has nothing to list and OK can only answer the entry
    // made through its button.
    test::createSchemaTables(*db, {"lagerplatz"});
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    std::vector<nav::EntryFormCall> calls;
    qint64 neu = 0;
    // The callback does what saving in a form would do: it takes the next id, inserts the row and
    // leaves the id in akt_nid. Apart from the row itself, that field is the only place from which
    // the picker can learn which entry is new.
    nav::registerEntryForm(t("lagerpl"), [&](const nav::EntryFormCall& call) {
        calls.push_back(call);
        neu = db->nextId(t("lagerplatz"), t("lpl_nid"));
        db->exec(t("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (?, 'Halle 3')"), {neu});
        frame::appContext().nav.akt_nid = neu;  // as a saved entry form leaves it
        return true;
    });
    // Unregisters the form on every way out of the test, including a failed ASSERT. The callback
    // refers to calls and neu by reference; weg is declared after both and is therefore destroyed
    // before them.
    struct Weg {
        ~Weg() { nav::unregisterEntryForm(t("lagerpl")); }
    } weg;
    frame::appContext().pick = {};
    navigator::Auswahl picker(*db, rows, 7, nullptr);
    auto* knopf = picker.findChild<QPushButton*>(t("neu"));
    ASSERT_TRUE(knopf);
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_TRUE(test::listedIds(navigator::ListArea::of(picker.haupt())).empty());
    // Both clicks run inside the picker's event loop. The form callback returns at once, so the
    // new entry can be listed and current by the time OK is clicked.
    QTimer::singleShot(0, &picker, [&] {
        knopf->click();
        picker.haupt().okButton()->click();
    });
    picker.exec();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].form, t("lagerpl"));
    EXPECT_EQ(calls[0].args.value(0).toLongLong(), 0) << "a new entry";
    EXPECT_TRUE(calls[0].modal) << "over the picker";
    EXPECT_EQ(frame::appContext().pick.nnummer, neu) << messages.shownTexts().join(u'|').toStdString();
}

// Only the article form is registered, so the new command on the address list finds none: the
// message names adresse, and the empty list of calls shows that no other form was opened in its
// place. The second half turns the bin view on in the address list and then clicks the article
// node. The four articles, the unchecked bin button and the hidden restore button show that the
// ordinary view is back.
TEST_P(EntryCommandsTest, AMissingFormIsNamedAndAnotherNodeEndsTheBinView) {
    RecordingForms forms({t("artikel")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands& commands = navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Vertrieb"), t("ADR"));
    window.toolbar().button(t("neu"))->click();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t("adresse nicht verfügbar"));
    EXPECT_TRUE(forms.calls.empty());

    window.toolbar().button(t("papierkorb"))->click();
    ASSERT_TRUE(commands.binView());
    click(window.haupt(), t("Artikel"), t("ART"));
    EXPECT_FALSE(commands.binView());
    EXPECT_FALSE(window.toolbar().button(t("papierkorb"))->isChecked());
    EXPECT_EQ(ids(navigator::ListArea::of(window.haupt())), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(window.toolbar().button(t("löschen"))->isEnabled());
    EXPECT_FALSE(window.toolbar().button(t("wiederherstellen"))->isVisible());
}

// The order list's own members: post-costing of the ticked orders, the call-off order opening
// the order the take-over made; the task list's calendar group keeps the list view it chose.
TEST_P(EntryCommandsTest, OrderAndTaskListCommands) {
    // Rows with auf_nstatus 11 are listed under the node AUF. The invoice test further down fills
    // the same table with 13 for the node RE.
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (?, 11, ?, 1)"),
                 {i, QStringLiteral("AU-%1").arg(i)});
    RecordingForms forms({t("auftrag"), t("quotierung"), t("quotproz")});
    std::vector<qint64> costed;
    navigator::registerPostCosting([&costed](db::DataSession&, qint64 order) {
        costed.push_back(order);
        return QString();
    });
    // The answer is the given id plus 100, so the 102 that the form receives for order 2 can only
    // come from this answer and not from the chosen row. The 7 travels the same way as the second
    // argument.
    nav::registerSubsystem(t("posueber"), [](const QVariantMap& args, QVariantMap& answer) {
        answer = {{t("nauftrag"), args.value(t("id")).toLongLong() + 100}, {t("nkat"), 7}};
        return true;
    });
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    navigator::MainForm& form = window.haupt();
    click(form, t("Vertrieb"), t("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_EQ(ids(area), (std::vector<qint64>{1, 2, 3}));
    auto button = [&](const char* name) { return window.toolbar().button(t(name)); };
    for (const char* name : {"revision", "nachkalk", "Basebutton8"})
        EXPECT_TRUE(button(name)->isVisible()) << name;
    EXPECT_FALSE(button("freifelder")->isVisible());

    // Post-costing works through the ticks and must leave out order 2. The call-off further down
    // works on the current row, hence setTicked here and choose there.
    area.model()->setTicked({1, 3});
    button("nachkalk")->click();
    EXPECT_EQ(costed, (std::vector<qint64>{1, 3}));

    choose(form, 2);
    button("Basebutton8")->click();
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0].form, t("auftrag"));
    EXPECT_EQ(forms.calls[0].args, (QVariantList{qint64(102), qint64(7)}));

    // "Quotierung": the bulk quota from the list, the position's quotas from the position grid.
    ASSERT_TRUE(button("quotierung")->isVisible());
    // What this button opens depends on the grid that has the focus. The window is activated and
    // the events are processed so that the focus has really moved before the click.
    window.activateWindow();
    form.listGrid()->setFocus();
    QApplication::processEvents();
    button("quotierung")->click();
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[1].form, t("quotierung"));
    // The position comes from the shared context and not from the grid, which has no rows here, so
    // 55 has to arrive as the form's only argument.
    frame::appContext().pick.npos = 55;
    form.detailGrid()->show();  // no detail builder here: the grid stands empty
    form.detailGrid()->setFocus();
    QApplication::processEvents();
    button("quotierung")->click();
    ASSERT_EQ(forms.calls.size(), 3u);
    EXPECT_EQ(forms.calls[2].form, t("quotproz"));
    EXPECT_EQ(forms.calls[2].args, (QVariantList{qint64(55)}));

    click(form, t("Verwaltung"), t("AUFG"));
    auto* calendar = window.toolbar().findChild<navigator::ToolbarOptionGroup*>(t("kalender"));
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(button("revision")->isVisible());
    // Every option's caption stays whole, also set in bold as the chosen one ("Tagesansicht").
    for (int v = 1; v <= 5; ++v) {
        // Choosing an option changes its style and with it the width it needs. The events are
        // processed so that the layout has settled before the widths are compared.
        calendar->setValue(v);
        QApplication::processEvents();
        const QAbstractButton* o = calendar->option(v);
        EXPECT_GE(o->width(), o->sizeHint().width()) << o->text().toStdString();
        // right() is the last pixel that still belongs to the option, so it must be strictly
        // smaller than the group's width; an equal value would mean one pixel cut off.
        EXPECT_LT(o->geometry().right(), calendar->width()) << o->text().toStdString();
    }
    // The loop has already left option 5 chosen. Clicking it again must keep it chosen, and the
    // setting must then hold 5 as text.
    calendar->option(5)->click();
    EXPECT_EQ(calendar->value(), 5);
    EXPECT_EQ(settings->getsetting(t("kalender"), QString()).toString(), t("5"));

    // The costing callback refers to the local list costed, so it is taken back before that list
    // goes out of scope.
    navigator::registerPostCosting({});
    nav::registerSubsystem(t("posueber"), {});
}

// "Überträge" of the person list opens the carry-over form of the chosen person.
TEST_P(EntryCommandsTest, CarryOversOfTheChosenPerson) {
    for (int i = 1; i <= 2; ++i)
        db->exec(t("INSERT INTO person (per_nid, per_cnachname) VALUES (?, ?)"), {i, QStringLiteral("Person %1").arg(i)});
    RecordingForms forms({t("zeitübertrag")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    navigator::MainForm& form = window.haupt();
    click(form, t("Personal"), t("PER"));
    ASSERT_EQ(ids(navigator::ListArea::of(form)), (std::vector<qint64>{1, 2}));
    QPushButton* button = window.toolbar().button(t("uebertrag"));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    // The second of two persons is chosen, so the argument 2 shows that the current row counts and
    // not simply the first one.
    choose(form, 2);
    button->click();
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0].form, t("zeitübertrag"));
    EXPECT_EQ(forms.calls[0].args, (QVariantList{qint64(2)}));
}

// "Bearbeiten" on the vacation calendar's year view opens the planned vacation of the clicked
// day, or a new one of that day, for the calendar's person.
TEST_P(EntryCommandsTest, EditOnTheVacationCalendarOpensThePlannedVacationOfTheDay) {
    test::createSchemaTables(*db, {"arbeitszeit", "arbeitszeitdetails", "schicht", "maschinen", "istzeit", "kostst"});
    // Person 1 has the id that SetUp logs in as the user. It comes back below as the last argument
    // of both form calls.
    db->exec(t("INSERT INTO person (per_nid, per_cnachname, per_cname) VALUES (1, 'Admin', 'Admin')"));
    // No year is chosen in the calendar, so the dates are laid in the current one; with a fixed
    // year the vacation would soon be missing from the view.
    const int jahr = QDate::currentDate().year();
    const qint64 urlaub = 40;
    // The vacation runs from 3 June to 7 June, 17:00. The 5th lies inside it and the 10th outside,
    // which is the whole difference between the two edits below.
    db->exec(t("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_nuser, auf_nprio, auf_ddate, auf_tdateend) VALUES (?, 2, 1, 1, ?, ?)"),
             {urlaub, QDate(jahr, 6, 3), time::stempel(QDateTime(QDate(jahr, 6, 7), QTime(17, 0)))});
    time::registerTimeServices();
    // The navigator finds the planned vacation behind a clicked day through this hook. Hook and
    // time services are taken back right after the clicks, before the recorded calls are compared.
    navigator::registerAbsenceTaskLookup(time::planurlaubAufgabe);
    RecordingForms forms({t("urlaub")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    navigator::MainForm& form = window.haupt();
    click(form, t("Personal"), t("URL"));
    const navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_TRUE(area.rows());
    ASSERT_EQ(area.rows()->rowCount(), 12);
    // The view has one row for each month, counted from 0, so June is row 5. The days are columns
    // named by two digits, i05 for the 5th and i10 for the 10th.
    const int juni = 5, tag5 = area.rows()->column(t("i05")), tag10 = area.rows()->column(t("i10"));
    ASSERT_GE(tag5, 0);
    form.listGrid()->setCurrentIndex(area.model()->index(juni, tag5));
    window.toolbar().button(t("bearbeiten"))->click();
    form.listGrid()->setCurrentIndex(area.model()->index(juni, tag10));
    window.toolbar().button(t("bearbeiten"))->click();
    navigator::registerAbsenceTaskLookup({});
    time::setZeitDienste({});
    // Both calls carry the clicked day, even where the vacation had already begun on the 3rd. The
    // ids differ: 40 for the day inside the vacation, 0 for a new one on the 10th.
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[0].args, (QVariantList{urlaub, QDate(jahr, 6, 5), QString(), qint64(1)}));
    EXPECT_EQ(forms.calls[1].args, (QVariantList{qint64(0), QDate(jahr, 6, 10), QString(), qint64(1)}));
}

// "Export CSV" of the purchase orders: the export's file is not built, so the ticked orders get
// "nicht verfügbar" once and no count.
TEST_P(EntryCommandsTest, CsvExportOfPurchaseOrdersSaysItIsNotAvailable) {
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid) VALUES (?, 0, 1)"), {i});
    // Secures the premise of the test: with a handler registered under this name the click would
    // run an export and the message checked below would not come.
    ASSERT_FALSE(nav::hasSubsystem(t("export_bestell_csv")));
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Einkauf"), t("BES"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    area.model()->setTicked({1, 2, 3});
    // Counted only from here, so messages that opening the window or the list may have shown do
    // not disturb the comparison.
    const auto before = messages.shown().size();
    window.toolbar().button(t("Basebutton70"))->click();
    ASSERT_EQ(messages.shown().size(), before + 1) << "said once for all three";
    EXPECT_EQ(messages.shown().back().text, nav::notAvailableText(t("export_bestell_csv")));
}

// With an export injected in its place: without a tick it asks for one and exports nothing; with
// ticks each ticked order goes to the export and the count is reported.
TEST_P(EntryCommandsTest, CsvExportOfTheTickedPurchaseOrders) {
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid) VALUES (?, 0, 1)"), {i});
    std::vector<qint64> exported;
    // The trailing underscore is needed because export is a keyword in C++. The callback refers to
    // exported, which is declared first and so outlives this object.
    const test::InjectedSubsystem export_(t("export_bestell_csv"), [&exported](const QVariantMap& args, QVariantMap&) {
        exported.push_back(args.value(t("id")).toLongLong());
        return true;
    });
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Einkauf"), t("BES"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    ASSERT_EQ(ids(area), (std::vector<qint64>{1, 2, 3}));
    QPushButton* csv = window.toolbar().button(t("Basebutton70"));
    ASSERT_TRUE(csv->isVisible());
    // With no ticks the command has to ask for a choice, and the empty list exported shows that it
    // did not go on after the message.
    area.model()->setTicked({});
    csv->click();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t("Bitte wählen Sie die Bestellungen aus, die an einen anderen Mandaten übertragen werden sollen!"));
    EXPECT_TRUE(exported.empty());
    area.model()->setTicked({1, 3});
    csv->click();
    // Sorted first, because the test fixes which orders are exported but not in which sequence
    // they are handed over.
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, (std::vector<qint64>{1, 3}));
    EXPECT_EQ(messages.shown().back().text, t("Es wurden 2 Bestellungen exportiert."));
}

// "Neue Pos." on the purchase order list opens the position editor for a new position of the
// current document, modally; another kind of list does not offer it.
TEST_P(EntryCommandsTest, NewPositionOpensTheEditorForTheCurrentPurchaseDocument) {
    for (int i = 1; i <= 2; ++i)
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid) VALUES (?, 0, 1)"), {i});
    RecordingForms forms({t("position2")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Einkauf"), t("BES"));
    QPushButton* neu = window.toolbar().button(t("neuepos2"));
    // The pointer is checked before it is used, and it is read again after the change to the
    // address list: the toolbar hides a member that does not fit the list instead of deleting it.
    ASSERT_NE(neu, nullptr);
    ASSERT_TRUE(neu->isVisible());
    EXPECT_EQ(neu->text(), t("Neue Pos.")) << "an abbreviation's point, not a comma";
    choose(window.haupt(), 2);
    neu->click();
    // The size is asserted before the elements are read. The first argument is the position, with
    // 0 for a new one, and the second is the document it belongs to.
    ASSERT_EQ(forms.calls.size(), 1u);
    ASSERT_EQ(forms.calls[0].args.size(), 2);
    EXPECT_EQ(forms.calls[0].args[0].toLongLong(), 0) << "a new position";
    EXPECT_EQ(forms.calls[0].args[1].toLongLong(), 2) << "of the current document";
    EXPECT_TRUE(forms.calls[0].modal);
    click(window.haupt(), t("Vertrieb"), t("ADR"));
    EXPECT_FALSE(neu->isVisible());
}

// "Bezahlt" on the invoice list hands each ticked entry once to the list's routine after one
// question; without ticks it says so, without a routine it says that the function is missing.
// "Einkauf" stands on the order list only and hands the purchasing launcher the current order.
TEST_P(EntryCommandsTest, EinkaufOpensThePurchasingLauncherOfTheCurrentOrder) {
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (?, 11, ?, 1)"),
                 {i, QStringLiteral("AU-%1").arg(i)});
    RecordingForms forms({t("einkauf")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    // The button is there before any list has been opened, so it is fetched once. After that its
    // visibility follows the clicked node, hidden on ADR and shown on AUF.
    QPushButton* einkauf = window.toolbar().button(t("Basebutton38"));
    ASSERT_NE(einkauf, nullptr);
    click(window.haupt(), t("Vertrieb"), t("ADR"));
    EXPECT_FALSE(einkauf->isVisible()) << "not on the address list";
    click(window.haupt(), t("Vertrieb"), t("AUF"));
    ASSERT_TRUE(einkauf->isVisible());
    EXPECT_EQ(einkauf->text(), t("Einkauf"));
    choose(window.haupt(), 2);
    einkauf->click();
    // The clicks on the tree and the choice of the row open no form, so the single recorded call
    // belongs to this button.
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0].form, t("einkauf"));
    EXPECT_EQ(forms.calls[0].args, QVariantList{qint64(2)});
}

// Takes the three outcomes in turn: ticked invoices without a routine, with a routine and a Yes,
// and no ticks at all. The routine is registered under 13, the same number the seeded rows carry
// in auf_nstatus, so that it is found for this list. With 1 and 3 ticked the routine receives just
// these two, and the last click adds nothing.
TEST_P(EntryCommandsTest, BezahltHandsTheTickedInvoicesToTheListsRoutine) {
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nadrid, auf_cfaufnr) VALUES (?, 13, 1, ?)"), {i, QStringLiteral("RE-%1").arg(i)});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Vertrieb"), t("RE"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    ASSERT_EQ(ids(area).size(), 3u);
    QPushButton* bezahlt = window.toolbar().button(t("Basebutton17"));
    // The pointer is tested together with the visibility, so a missing button fails the assertion
    // instead of being dereferenced.
    ASSERT_TRUE(bezahlt && bezahlt->isVisible());
    EXPECT_EQ(bezahlt->text(), t("Bezahlt"));
    area.model()->setTicked({1, 3});
    bezahlt->click();
    EXPECT_EQ(messages.shown().back().text, t("Bezahlt setzen ist für diese Liste nicht verfügbar"));
    std::vector<qint64> gesetzt;
    nav::setBezahltDienst(13, [&gesetzt](qint64 id) { gesetzt.push_back(id); });
    // One answer is queued although two invoices are ticked, because the question is asked once
    // for the whole selection and not for each entry.
    messages.answerMessage(frame::ResultYes);
    bezahlt->click();
    EXPECT_EQ(gesetzt, (std::vector<qint64>{1, 3}));
    area.model()->setTicked({});
    bezahlt->click();
    EXPECT_EQ(messages.shown().back().text, t("Bitte wählen Sie die Rechnungen aus, die auf bezahlt gesetzt werden sollen!"));
    EXPECT_EQ(gesetzt.size(), 2u);
    // The routine writes to the local list gesetzt, so it is removed before the test ends.
    nav::setBezahltDienst(13, {});
}

// "Wareneingang" on the list of purchase orders opens the goods receipt on the current order.
TEST_P(EntryCommandsTest, WareneingangOpensTheReceiptOfTheCurrentOrder) {
    // The field bes_nextid gets 101 and 102, so the argument 2 further down shows that the form
    // receives bes_nid and not that other number.
    for (int i = 1; i <= 2; ++i)
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid) VALUES (?, 0, ?, 1)"), {i, 100 + i});
    RecordingForms forms({t("wareneingang")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Einkauf"), t("BES"));
    ASSERT_EQ(ids(navigator::ListArea::of(window.haupt())).size(), 2u);
    QPushButton* knopf = window.toolbar().button(t("wareneingang"));
    ASSERT_TRUE(knopf && knopf->isVisible());
    EXPECT_EQ(knopf->text(), t("Wareneingang"));
    choose(window.haupt(), 2);
    knopf->click();
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0].form, t("wareneingang"));
    EXPECT_EQ(forms.calls[0].args, QVariantList{qint64(2)});
    click(window.haupt(), t("Einkauf"), t("PAN"));
    EXPECT_FALSE(knopf->isVisible()) << "price requests have no goods receipt";
}

// "Rechnungsprüfung" on the list of purchase orders opens the check of the current order, or of
// the marked orders (id 0 and their ids); "Gutschriftsprüfung" belongs to the returns.
TEST_P(EntryCommandsTest, RechnungspruefungOpensTheCheckOfTheMarkedOrders) {
    for (int i = 1; i <= 3; ++i)
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid) VALUES (?, 0, ?, 1)"), {i, 100 + i});
    RecordingForms forms({t("rechnungspruefung")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    click(window.haupt(), t("Einkauf"), t("BES"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    ASSERT_EQ(ids(area).size(), 3u);
    QPushButton* knopf = window.toolbar().button(t("Basebutton6"));
    ASSERT_TRUE(knopf && knopf->isVisible());
    EXPECT_EQ(knopf->text(), t("Rechnungsprüfung"));
    EXPECT_FALSE(window.toolbar().button(t("Basebutton24"))->isVisible()) << "credit notes are checked on the returns";
    // Covers the single order first: choose leaves order 2 both current and ticked, and its own id
    // is the first argument.
    choose(window.haupt(), 2);
    knopf->click();
    // Order 2 was the last one made current, but with two ticks these must win: the first argument
    // becomes 0 and the second the list of 1 and 3. In the picker it is the other way round, where
    // the current row goes before the ticks.
    area.model()->setTicked({1, 3});
    knopf->click();
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[0].args.value(0).toLongLong(), 2);
    EXPECT_EQ(forms.calls[1].args.value(0).toLongLong(), 0) << "several marked: the check takes their ids";
    EXPECT_EQ(forms.calls[1].args.value(1).toList(), (QVariantList{qint64(1), qint64(3)}));
}

// Runs the tests of the fixture once for each engine that engines() returns. The two plain tests
// below are not repeated, as they touch no database.
INSTANTIATE_TEST_SUITE_P(Engines, EntryCommandsTest, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

// The progress window of a long run: shown above ten entries with the count; "Anhalten" asks
// "Programm anhalten", and only Yes stops the run before the next entry.
TEST(EntryRunWindow, TheStopRequestAsksAndStopsBeforeTheNextEntry) {
    frame::ScriptedMessageService messages;
    navigator::EntryRunWindow run(t("Einträge löschen"));
    // A run calls this function before each entry with the entries done so far and the total. It
    // goes on while the result is true and has to stop at the first false.
    const navigator::entries::EntryProgress progress = run.progress();
    EXPECT_TRUE(progress(0, 12));
    EXPECT_TRUE(run.window().isVisible()) << "twelve entries show the window";
    EXPECT_EQ(run.window().caption(), t("Einträge löschen"));
    messages.answerMessage(frame::ResultNo);
    // The click only asks the question; its effect shows at the next progress call. After No, the
    // call for 1 of 12 still returns true, and after Yes, the call for 2 of 12 returns false.
    run.stopButton()->click();
    EXPECT_TRUE(progress(1, 12)) << "No goes on";
    messages.answerMessage(frame::ResultYes);
    run.stopButton()->click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown().back().text, t("Programm anhalten"));
    EXPECT_FALSE(progress(2, 12));
    EXPECT_TRUE(run.stopped());

    // A second run has its own state, so the stop of the first one does not carry over and its
    // first progress call returns true.
    navigator::EntryRunWindow few(t("Einträge kopieren"));
    EXPECT_TRUE(few.progress()(0, 3));
    EXPECT_FALSE(few.window().isVisible()) << "a short run shows no window";
}

// The option groups colour the chosen option dark red and the others dark blue, by click or code.
TEST(ToolbarOptionGroup, TheChosenOptionIsDarkRed) {
    // The options are counted from 1 in the order of the captions, so value 3 is Wochenansicht.
    navigator::ToolbarOptionGroup group({t("Tagesansicht"), t("Woche"), t("Wochenansicht")}, {});
    std::vector<int> clicked;
    QObject::connect(&group, &navigator::ToolbarOptionGroup::clicked, [&clicked](int v) { clicked.push_back(v); });
    // Set by code before the click, so the list of clicks would start with 1 if this raised the
    // signal too; it must hold only the 3.
    group.setValue(1);
    group.option(3)->click();
    EXPECT_EQ(group.value(), 3);
    EXPECT_EQ(clicked, (std::vector<int>{3}));
    // The colours are looked for as text in the style sheet, without spaces, so the same colour
    // written in another way would fail here.
    EXPECT_TRUE(group.option(3)->styleSheet().contains(t("rgb(128,0,0)")));
    EXPECT_TRUE(group.option(1)->styleSheet().contains(t("rgb(0,0,128)")));
    group.setValue(2);
    EXPECT_TRUE(group.option(2)->styleSheet().contains(t("rgb(128,0,0)")));
    EXPECT_EQ(clicked.size(), 1u) << "a value set by code is no click";
}

}  // namespace
