/*
 * Drives the navigator's main window on a seeded database and checks what the list, the detail
 * grid, the footer buttons and the option boxes show after clicks, refreshes and restarts. The
 * fixture seeds five addresses, one person and twelve orders, and the expected ids, sums and
 * counts are worked out from them. A node click reaches the list only through the registered list
 * builder, so tests that click keep a WindowListBuilder, while others call ListArea::show with a
 * selection made by hand. The builders, the entry forms and the application context are shared
 * beyond a single window, so what a test registers there has to be taken out again. The whole set
 * runs once per database engine.
 */
#include "masters/VcardUebernahme.h"
#include "tests/navigator/services/NavTenant.h"
#include "tests/navigator/ListWindowSteps.h"
#include "frame/errors/ErrorLog.h"
#include "frame/core/AppEvents.h"
#include "frame/rights/Rights.h"
#include "navigator/services/StartForm.h"
#include "navigator/Hauptfrm.h"
#include "navigator/FolderTree.h"
#include "navigator/ListArea.h"
#include "navigator/DetailArea.h"
#include "navigator/TreeHeaderButtons.h"
#include "navigator/BusinessUnitBox.h"
#include <QToolButton>
#include "navigator/lists/DetailSource.h"
#include "navigator/services/StartForm.h"
#include <QElapsedTimer>
#include <QTabBar>
#include <QScrollBar>
#include "navigator/ListBuilderHook.h"
#include "navigator/ListGridInput.h"
#include "navigator/lists/GridRules.h"
#include "navigator/lists/MarkerPictures.h"
#include "navigator/services/NavLayout.h"
#include "navigator/services/NavSettings.h"
#include "navigator/PeriodBox.h"
#include "frame/core/GlobalSettings.h"
#include "ui/base/BaseLabelAdr.h"
#include "navigator/OptionBoxRow.h"
#include "navigator/lists/OptionBoxes.h"
#include "navigator/services/OptionBoxClick.h"
#include "navigator/SearchOptions.h"
#include "navigator/services/NodeTag.h"
#include "tests/support/Tippen.h"

#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QSplitter>
#include <QTableView>
#include <QMimeData>
#include <QDropEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Common ground of the tests: the seeded tenant, the menu registry and helpers that read the
// window the way a user sees it. The registry is a copy of its own for each test, so a test may
// change a row before it builds a window.
class ListAreaTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        // The tables the lists in these tests read. The result of spec() is dereferenced at once,
        // so a name has to be known to the schema registry, and the umlauts in the names are why
        // it goes through fromUtf8. The table adresse is filled below but not created here; it
        // comes from NavTenant::SetUp. A test that needs more, such as berechtigungen or werk,
        // creates it itself.
        for (const char* name : {"auftrag", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz", "umsatzsteuer",
                                 "prioritäten", "kundenstati", "preisgrp", "kdzusatz", "felder", "kdfelder", "papierkorb",
                                 "aufgaben", "zahlungen", "columnsort", "kennzeichen", "artikel", "artlief", "oberfläche"})
            db->exec(schema::ddl::createTable(db->engine(), *schema::Registry::instance().spec(QString::fromUtf8(name))));
        // User 1 is also the person seeded below and the one entered in auf_nbearb of the orders.
        // Tests about rights switch to kUser and call invalidateRights afterwards.
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        const QStringList firms{QStringLiteral("Alpha GmbH"), QStringLiteral("Bäcker & Söhne"), QStringLiteral("Carl Zeiss Werk"),
                                QStringLiteral("Dörr Metallbau"), QStringLiteral("Eisen Ernst")};
        // Ids follow the order of the names, and adr_cmatch is the first word in upper case: index
        // 1 gives address 2 with BÄCKER and postcode 70171. The names run alphabetically from
        // Alpha to Eisen, which the tests on sorting and on the letter filter rely on.
        for (int i = 0; i < firms.size(); ++i) {
            db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_cort, adr_cplz, adr_ctel1) VALUES (?, ?, ?, ?, ?, ?)"),
                     {i + 1, firms[i].section(u' ', 0, 0).toUpper(), firms[i], QStringLiteral("Stuttgart"), QStringLiteral("7017%1").arg(i),
                      QStringLiteral("0711 %1").arg(4711 + i)});
        }
        db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (1, 'Anna Muster')"));
        // Order i + 1 belongs to address 1 + i % 5 and is worth 1250.5 * (i + 1), so order 1
        // stands at 1250.50 and order 2 at 2501.00; the sum test adds these up. The received date
        // moves on three days per order, so order 2 came in on 4 March 2024.
        for (int i = 0; i < 12; ++i)
            db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff, auf_deing, auf_dldate, "
                                    "auf_nbearb, auf_nwertv, auf_lab, auf_nls) VALUES (?, 11, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                     {i + 1, QStringLiteral("AU-2024-%1").arg(i + 1, 3, 10, QChar(u'0')), 1 + i % 5,
                      QStringLiteral("Blechteile Los %1").arg(i + 1), QDate(2024, 3, 1).addDays(i * 3), QDate(2024, 4, 1).addDays(i * 3),
                      1250.5 * (i + 1), i % 2 == 0, i % 3});
    }
    // Makes by hand the selection that a click would hand to the list builder: one node, which is
    // also the only marked one, with its tag put together from table, type and id field. Tests use
    // it to call ListArea::show without a registered builder.
    navigator::NodeSelection node(const QString& key, const QString& text, const QString& table, int type, const QString& idField) {
        navigator::NodeSelection s;
        s.node = {key, text, navigator::registryNodeTag(table, type, idField)};
        s.marked.push_back(s.node);
        return s;
    }
    // Gives the model's column index for an exact, case-sensitive name, or -1 when there is none.
    // The cast is unchecked and the model is used at once, so the grid must already show a list
    // built on ResultTableModel.
    int column(QTableView* grid, const QString& name) {
        auto* model = static_cast<navigator::lists::ResultTableModel*>(grid->model());
        for (int c = 0; c < int(model->columns().size()); ++c)
            if (model->columns()[std::size_t(c)].name == name)
                return c;
        return -1;
    }
    // Does nothing unless MIVO_SCREENSHOT_DIR is set, so a normal run writes no pictures. Pending
    // events are worked off first so that the picture shows the finished layout, and the engine's
    // name in the file name keeps the runs of two engines from overwriting each other.
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        form.grab().save(QDir(dir).filePath(name + QStringLiteral("-") + QString::fromStdString(test::engineName(GetParam())) + QStringLiteral(".png")));
    }
    void click(navigator::MainForm& form, const QString& group, const QString& key) { test::clickNode(form, group, key); }
    static std::vector<qint64> ids(const navigator::ListArea& area) { return test::listedIds(area); }
    // Reads one column from top to bottom in the order shown. With no list, or with a column name
    // the list does not have, c is -1 and the loop never starts, so a misspelt name looks just
    // like an empty list.
    static QStringList texts(const navigator::ListArea& area, const QString& column) {
        QStringList out;
        const int c = area.rows() ? area.rows()->column(column) : -1;
        for (int r = 0; c >= 0 && r < area.rows()->rowCount(); ++r)
            out << area.rows()->value(r, c).toString();
        return out;
    }
    // Hidden buttons are left out, so a position in the result counts the visible buttons only and
    // need not be the button's own index. simplified() trims the captions and folds runs of
    // blanks, so padding does not matter in the comparison.
    static QStringList sums(navigator::MainForm& form) {
        QStringList out;
        for (QPushButton* b : form.sumLabels())
            if (!b->isHidden())
                out << b->text().simplified();
        return out;
    }
    // Sets the tick through the model's check state, the same way a check box in the grid would,
    // so whatever hangs on that change runs too. The ASSERT leaves only this helper when the id is
    // not listed; the calling test carries on. The search for the tick column stops at the first
    // column flagged as one.
    void tick(navigator::ListArea& area, qint64 id, bool on) {
        navigator::lists::ResultTableModel* model = area.model();
        const int row = area.rows()->rowOf(id);
        ASSERT_GE(row, 0);
        int c = 0;
        while (c < int(model->columns().size()) && !model->columns()[std::size_t(c)].tick)
            ++c;
        model->setData(model->index(row, c), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // What a form or command does to get the list refreshed on the next activation.
    void requestRefresh(navigator::MainForm& form, bool tree = false) {
        frame::appContext().refresh.laktualisieren = true;
        frame::appContext().refresh.lbaumaktualisieren = tree;
        // The activation that directly follows a build is swallowed, so the request would be lost
        // if this flag were still set.
        form.refreshState().noactivate = false;
    }
    std::vector<nav::MenuBaumRow> registry;
};

// The list builder behind the window's node clicks, as the program registers it.
struct WindowListBuilder {
    // The lambda captures nothing and looks the area up from the form it is handed, so one
    // registration serves a second window opened in the same test. The destructor puts an empty
    // function back, which keeps the hook from reaching into the next test.
    WindowListBuilder() {
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    }
    ~WindowListBuilder() { navigator::setListBuilder({}); }
};

// Follows one window through the ways a list is renewed: an activation that reads nothing, a
// partial read of changed entries, a rebuilt tree and the full refresh. The hook on the cache
// records which ids a partial read is about to fetch, and the number of records tells the ways
// apart.
TEST_P(ListAreaTest, ActivationReadsAgainWhatAnotherSessionChanged) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    std::vector<qint64> twelve;
    for (qint64 id = 1; id <= 12; ++id)
        twelve.push_back(id);
    ASSERT_EQ(ids(area), twelve);
    std::vector<std::vector<qint64>> rereads;
    // Called with the ids that are about to be read again. They are sorted before they are kept,
    // because the test is about which entries are read and not in which sequence.
    area.cache().beforeReread = [&](std::vector<qint64> changed) {
        std::sort(changed.begin(), changed.end());
        rereads.push_back(changed);
    };
    // Kept as a pointer on purpose: if the activation had built the list again, even with equal
    // content, area.rows() could point to another result set.
    const navigator::lists::ResultSet* shown = area.rows();
    frame::RefreshRequests& flags = frame::appContext().refresh;

    // Nothing asked for: the activation leaves the list alone.
    EXPECT_TRUE(form.aktualisieren());
    EXPECT_TRUE(rereads.empty());
    EXPECT_EQ(area.rows(), shown);
    // Asked for, nothing changed: the refresh finds no entry to read.
    requestRefresh(form);
    EXPECT_TRUE(form.aktualisieren());
    // One record holding no ids: the refresh did run and found nothing to read. That is a
    // different outcome from the check above, where rereads itself is empty because no refresh
    // ran.
    EXPECT_EQ(rereads, (std::vector<std::vector<qint64>>{{}}));
    EXPECT_FALSE(flags.laktualisieren);

    // The changes go through a connection of their own, so the window's session gets no hint of
    // them. There is one of each sort: order 13 is new, order 2 has a new subject and order 3 is
    // marked as deleted by row_deleted, with its row still in the table.
    auto other = connect();
    other->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff) VALUES (13, 11, 'AU-2024-013', 2, 'Neu von nebenan')"));
    other->exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = ? WHERE auf_nid = 2"), {QStringLiteral("Geändert nebenan")});
    other->exec(QStringLiteral("UPDATE auftrag SET row_deleted = ? WHERE auf_nid = 3"), {true});
    // The activation right after a build is swallowed: nothing asked for, nothing read.
    EXPECT_TRUE(form.aktualisieren());
    EXPECT_EQ(rereads.size(), 1u);
    requestRefresh(form);
    EXPECT_TRUE(form.aktualisieren());
    ASSERT_EQ(rereads.size(), 2u);
    EXPECT_EQ(rereads.back(), (std::vector<qint64>{1, 2, 3, 13})) << "the changed entries and the current one";
    std::vector<qint64> expected = twelve;
    // Position 2 is order 3. Taking it out and adding 13 leaves twelve ids again, the same number
    // as before the changes, so a row count alone could not show that the refresh worked.
    expected.erase(expected.begin() + 2);
    expected.push_back(13);
    EXPECT_EQ(ids(area), expected);
    EXPECT_TRUE(texts(area, QStringLiteral("auf_cbetreff")).contains(QStringLiteral("Geändert nebenan")));
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 12);

    // A folder change elsewhere: the tree is built again, its node listed once more.
    requestRefresh(form, true);
    EXPECT_TRUE(form.aktualisieren());
    EXPECT_FALSE(flags.lbaumaktualisieren);
    ASSERT_TRUE(form.tree()->currentItem());
    EXPECT_EQ(navigator::FolderTree::keyOf(form.tree()->currentItem()), QStringLiteral("AUF"));
    EXPECT_EQ(ids(area), expected);
    // Exactly one more partial read: the rebuilt tree lists its node from the cache and does not
    // fetch the list in full.
    EXPECT_EQ(rereads.size(), 3u);

    // The full refresh (F5) drops what the old session read: the next list is read in full.
    form.rebuild(registry);
    EXPECT_EQ(area.rows(), nullptr);
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_EQ(rereads.size(), 3u) << "no partial refresh after the full refresh";
    EXPECT_EQ(ids(area), expected);
}

// The sums cover the ticked rows only. The test changes in turn the ticks, the stored amounts, the
// user's price right and the list, and compares the captions of the visible footer buttons after
// each change.
TEST_P(ListAreaTest, OrderSumsFollowTicksAndRefreshes) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    // A click ticks the first row only.
    ASSERT_EQ(area.model()->ticked(), (std::vector<qint64>{1}));
    EXPECT_EQ(sums(form), (QStringList{QStringLiteral("Anzahl: 1,00"), QStringLiteral("Auftragsw. + vorl. Auftragsw.: 1.250,50 €"),
                                       QStringLiteral("Auftragswert: 1.250,50 €"), QStringLiteral("Vorl. Auftragswert: 0,00 €"),
                                       QStringLiteral("Herstellkosten: 0,00 €"), QStringLiteral("Deckungsbeitrag: 0,00 €")}));
    // The amounts are passed as text because 0.10 and 99.95 have no exact binary form. They are
    // picked so that a rounding slip in the sums would show in the last digit.
    db->exec(QStringLiteral("UPDATE auftrag SET auf_nvwert = ?, auf_nherst = ? WHERE auf_nid = 2"), {QStringLiteral("0.10"), QStringLiteral("99.95")});
    // The refresh comes before the tick, so the row that is ticked next already carries the new
    // amounts.
    requestRefresh(form);
    form.aktualisieren();
    tick(area, 2, true);
    // Order values 1250.50 + 2501.00 = 3751.50, and with the provisional 0.10 of order 2 the first
    // sum is 3751.60. The other two new amounts are zero or come from order 2 alone.
    EXPECT_EQ(sums(form), (QStringList{QStringLiteral("Anzahl: 2,00"), QStringLiteral("Auftragsw. + vorl. Auftragsw.: 3.751,60 €"),
                                       QStringLiteral("Auftragswert: 3.751,50 €"), QStringLiteral("Vorl. Auftragswert: 0,10 €"),
                                       QStringLiteral("Herstellkosten: 99,95 €"), QStringLiteral("Deckungsbeitrag: 0,00 €")}));
    screenshot(form, QStringLiteral("auftraege-summen"));

    // Another session changes a ticked order: the refresh keeps the ticks and sums again.
    auto other = connect();
    // 1250.50 of order 1 plus 1000000.25 makes 1001250.75, large enough to need two thousands
    // separators. No tick is set in between, so the sum can only be right if the ticks of both
    // orders outlive the refresh.
    other->exec(QStringLiteral("UPDATE auftrag SET auf_nwertv = ? WHERE auf_nid = 2"), {QStringLiteral("1000000.25")});
    requestRefresh(form);
    form.aktualisieren();
    EXPECT_EQ(sums(form).value(2), QStringLiteral("Auftragswert: 1.001.250,75 €"));
    tick(area, 1, false);
    tick(area, 2, false);
    // With nothing ticked the buttons stay visible: the count reads 0,00 and the amounts are blank
    // instead of zero. Compare the first block, where a ticked order without such an amount shows
    // 0,00 €.
    EXPECT_EQ(sums(form), (QStringList{QStringLiteral("Anzahl: 0,00"), QStringLiteral("Auftragsw. + vorl. Auftragsw.:"),
                                       QStringLiteral("Auftragswert:"), QStringLiteral("Vorl. Auftragswert:"), QStringLiteral("Herstellkosten:"),
                                       QStringLiteral("Deckungsbeitrag:")}));

    // Without the sales-price right there are no sums; another list has none either.
    frame::appContext().user.ldarfnichtpreis = true;
    requestRefresh(form);
    form.aktualisieren();
    EXPECT_TRUE(sums(form).isEmpty());
    // The right is given back before the address node is clicked, so the empty sums there come
    // from the kind of list and not from the price right. It also leaves the shared context as the
    // other tests expect it.
    frame::appContext().user.ldarfnichtpreis = false;
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    EXPECT_TRUE(sums(form).isEmpty());
}

// Two tasks lie far enough apart that a window around a chosen date holds just one of them. The
// test moves that window with the date picker, then changes to another list and at last to a view
// that has no date window. The title is checked along the way: menu path, firm and user name.
TEST_P(ListAreaTest, TheDatePickerMovesTheTaskWindowAndTheTitleNamesTheNode) {
    frame::AppContext& ctx = frame::appContext();
    ctx.run.cfirma = QStringLiteral("Muster Blechbau GmbH");
    ctx.user.cuserlogin = QStringLiteral("anna");
    db->exec(QStringLiteral("INSERT INTO aufgaben (auf_nid, auf_ddate, auf_tdateend, auf_nuser, auf_cbetreff) VALUES (1, ?, ?, 1, 'März-Termin'), (2, ?, ?, 1, 'Juni-Termin')"),
             {QDate(2024, 3, 12), QDateTime(QDate(2024, 3, 12), QTime(10, 0)), QDate(2024, 6, 17), QDateTime(QDate(2024, 6, 17), QTime(11, 0))});
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Verwaltung"), QStringLiteral("AUFG"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("mivo - Verwaltung\\Termine - Muster Blechbau GmbH - anna"));
    QDateEdit* picker = form.periodBox()->datumswahl();
    EXPECT_FALSE(picker->isHidden()) << "outside the calendar's list view the date picker moves the window";
    // The chosen day is not the task's own: 20 March still shows the task of 12 March, and 2 June
    // below shows the one of 17 June. So the window spans more than a day, and it hides the task
    // of the other quarter.
    picker->setDate(QDate(2024, 3, 20));
    EXPECT_EQ(texts(area, QStringLiteral("auf_cbetreff")), QStringList{QStringLiteral("März-Termin")});
    picker->setDate(QDate(2024, 6, 2));
    EXPECT_EQ(texts(area, QStringLiteral("auf_cbetreff")), QStringList{QStringLiteral("Juni-Termin")});
    EXPECT_EQ(form.period().akt_datum, QDate(2024, 6, 2));

    // Another type starts on today's period, without the date picker.
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_TRUE(picker->isHidden());
    EXPECT_EQ(form.period().akt_datum, QDate::currentDate());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("mivo - Vertrieb\\Aufträge - Muster Blechbau GmbH - anna"));
    // In the calendar's list view the task list has no date window.
    settings->savesetting(QStringLiteral("kalender"), QStringLiteral("5"));
    navigator::MainForm listView(*db, registry, 0);
    listView.show();
    click(listView, QStringLiteral("Verwaltung"), QStringLiteral("AUFG"));
    EXPECT_EQ(ids(navigator::ListArea::of(listView)), (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(listView.periodBox()->datumswahl()->isHidden());
}

// With both settings switched on, the article node first shows a placeholder and waits for input.
// A number typed in the box fills the list, and a click on the node takes it back to waiting.
TEST_P(ListAreaTest, NumberSearchOfTheArticleListReadsTheNumberBox) {
    for (int i = 1; i <= 3; ++i)
        db->exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez) VALUES (?, ?, ?)"),
                 {i, QStringLiteral("BL-%1").arg(100 * i), QStringLiteral("Blech %1").arg(i)});
    settings->savesetting(QStringLiteral("Daten erst beim Suchen"), QStringLiteral("1"));
    settings->savesetting(QStringLiteral("Nummer suchen"), QStringLiteral("1"));
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Artikel"), QStringLiteral("ART"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    // The waiting list is not empty: it holds a single row with id -1. Code that walks over listed
    // ids has to expect this row, as no article stands behind it.
    EXPECT_EQ(ids(area), (std::vector<qint64>{-1})) << "the list waits for a search";
    EXPECT_FALSE(form.numberBox()->isHidden());
    EXPECT_EQ(form.numberLabel()->text(), QStringLiteral("Artikel-Nr.:"));
    // Typed in lower case although the article is stored as BL-200, so case makes no difference.
    // Article i has the number 100 * i, which makes this one id 2. The Return key ends the input.
    test::tippen(form.numberBox(), QStringLiteral("bl-200"), Qt::Key_Return);
    EXPECT_EQ(ids(area), (std::vector<qint64>{2}));
    // The result carries a column that marks the list as found by number, next to the rows
    // themselves.
    EXPECT_TRUE(area.rows()->value(0, area.rows()->column(QStringLiteral("interne_lnummer"))).toBool());
    // A click on the node empties the box and waits again.
    click(form, QStringLiteral("Artikel"), QStringLiteral("ART"));
    EXPECT_TRUE(form.numberBox()->text().isEmpty());
    EXPECT_EQ(ids(area), (std::vector<qint64>{-1}));
}

// Each article node lists its own kind; a calculation bound to a sales position (kinds 3, 4
// and the time estimate 99) belongs to its position and is listed under none of them.
TEST_P(ListAreaTest, ArticleNodesListTheirKindsAndNoBoundCalculation) {
    // The article's id is the index plus one: kind 0 is article 1, kind 5 is article 6 and kind 99
    // is article 7. Number and name are the same for all of them, so nothing but art_nfert can
    // decide where an article is listed.
    const int kinds[] = {0, 1, 2, 3, 4, 5, 99};
    for (int i = 0; i < int(std::size(kinds)); ++i)
        db->exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert) VALUES (?, ?, ?, ?)"),
                 {i + 1, QStringLiteral("BL-100"), QStringLiteral("Blech"), kinds[i]});
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    const struct {
        const char* key;
        std::vector<qint64> ids;
    } cases[] = {{"ART", {1, 2, 3, 6}}, {"PRD", {2}}, {"BGR", {3}}};
    for (const auto& c : cases) {
        click(form, QStringLiteral("Artikel"), QString::fromLatin1(c.key));
        std::vector<qint64> listed = ids(navigator::ListArea::of(form));
        // Sorted first, because articles with equal number and name have no order among themselves
        // that the test could count on.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.ids) << c.key;
    }
}

// A hidden column and a changed width are made in one window and looked for in the next. What
// carries them over has to be in the database or the settings, since the first window is gone by
// then.
TEST_P(ListAreaTest, HiddenAndResizedColumnsStayAfterARestart) {
    const navigator::NodeSelection orders = node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid"));
    {
        // This window lives in a block of its own, so it is destroyed before the second one is
        // created, as it would be when the program is closed and started again.
        navigator::MainForm form(*db, registry, 0);
        form.resize(1400, 700);
        form.show();
        navigator::ListArea::of(form).show(orders);
        QTableView* grid = form.listGrid();
        ASSERT_TRUE(grid->model());
        EXPECT_EQ(grid->model()->rowCount(), 12);
        // This column is hidden from the start, with no action by the user; it is the one the
        // program uses for itself.
        EXPECT_TRUE(grid->isColumnHidden(column(grid, QStringLiteral("interne_id"))));
        EXPECT_EQ(navigator::ListArea::of(form).model()->ticked(), (std::vector<qint64>{1})) << "a click ticks the first row";
        screenshot(form, QStringLiteral("auftraege"));
        grid->setColumnHidden(column(grid, QStringLiteral("auf_ckonr")), true);
        // An odd width such as 211 is unlikely to come about by default, so finding it again means
        // it was stored.
        grid->horizontalHeader()->resizeSection(column(grid, QStringLiteral("Kunde")), 211);
    }
    navigator::MainForm again(*db, registry, 0);
    again.show();
    navigator::ListArea::of(again).show(orders);
    QTableView* grid = again.listGrid();
    EXPECT_TRUE(grid->isColumnHidden(column(grid, QStringLiteral("auf_ckonr"))));
    EXPECT_EQ(grid->columnWidth(column(grid, QStringLiteral("Kunde"))), 211);
    // A column nobody touched is still visible, so the hiding is kept by column and does not
    // spread to the others.
    EXPECT_FALSE(grid->isColumnHidden(column(grid, QStringLiteral("Nr"))));
}

// The first half lists the addresses with the registry as shipped. The second half spoils the
// filter of one node and expects no list, a message to the user and an entry in the error log,
// both naming the node.
TEST_P(ListAreaTest, AddressListAndABadRegistryFilter) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    navigator::ListArea::of(form).show(node(QStringLiteral("ADR"), QStringLiteral("Adressen"), QStringLiteral("adresse"), 1, QStringLiteral("adr_nid")));
    ASSERT_TRUE(form.listGrid()->model());
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 5);
    screenshot(form, QStringLiteral("adressen"));

    // Only the fixture's copy of the registry is changed. The doubled equals sign makes the filter
    // invalid SQL on any engine, so the failure comes when the list is queried.
    for (nav::MenuBaumRow& row : registry)
        if (row.key == QStringLiteral("AUF"))
            row.filter = QStringLiteral("auf_nstatus = = 11");
    // Sent to the test's own folder before the failing list is shown, so that the entry lands
    // there and can be read back below.
    frame::setErrorLogLocation(folder.path());
    navigator::MainForm broken(*db, registry, 0);
    navigator::ListArea::of(broken).show(node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid")));
    EXPECT_EQ(broken.listGrid()->model(), nullptr) << "no list";
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("\"AUF\""))) << messages.shown().back().text.toStdString();
    QFile log(frame::errorLogPath(QDate::currentDate().year()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Menüeintrags \"AUF\"")));
}

// No Resize() is called before the first check, so the grid can only be visible if show() had the
// layout done as part of listing. After that, selectall() has to tick the rows that a click leaves
// unticked.
TEST_P(ListAreaTest, TheWindowShowsTheBuiltListAndCtrlATicksEveryRow) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    navigator::ListArea::of(form).show(node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid")));
    // The window laid the list out by itself: shown, the empty-folder picture not.
    EXPECT_FALSE(form.listGrid()->isHidden());
    EXPECT_TRUE(form.Resize().listVisible);
    EXPECT_TRUE(form.selectall());
    std::vector<qint64> all;
    for (qint64 id = 1; id <= 12; ++id)
        all.push_back(id);
    // Only row 1 was ticked by the listing; selectall() is to add the other eleven. The ids are
    // sorted because ticked() is not asked here for any order.
    std::vector<qint64> ticked = navigator::ListArea::of(form).model()->ticked();
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, all);
}

// The free-field editor stands in as a fixture form that records what it was opened with.
struct FreifelderFixtureForm {
    // The handler captures this, so the object has to live as long as the name is registered and
    // must not be copied. Its destructor takes the name out again, and returning true tells the
    // caller that the call was handled.
    FreifelderFixtureForm() {
        nav::registerEntryForm(QStringLiteral("freifelder"), [this](const nav::EntryFormCall& call) {
            calls.push_back(call);
            return true;
        });
    }
    ~FreifelderFixtureForm() { nav::unregisterEntryForm(QStringLiteral("freifelder")); }
    std::vector<nav::EntryFormCall> calls;
};

// The button is to appear for addresses only, take its place behind the search button and hand the
// ticked addresses to the form. The order list is clicked first so that a button left visible for
// every list would be noticed.
TEST_P(ListAreaTest, TheAddressNodeShowsFreifelderWhichOpensTheFormOnTheTickedAddresses) {
    WindowListBuilder builder;
    FreifelderFixtureForm form;
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 800);
    window.show();
    QPushButton* freifelder = window.toolbar().button(QStringLiteral("freifelder"));
    ASSERT_TRUE(freifelder);
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_FALSE(freifelder->isVisible()) << "orders have no free fields";
    EXPECT_TRUE(window.toolbar().button(QStringLiteral("löschen"))->isVisible());

    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    ASSERT_TRUE(freifelder->isVisible());
    EXPECT_EQ(freifelder->text(), QStringLiteral("Freifelder "));
    // These three need a list to work on; with the address list on screen they have to be enabled
    // as well as visible.
    for (const char* name : {"neu", "bearbeiten", "freifelder"})
        EXPECT_TRUE(window.toolbar().button(QString::fromUtf8(name))->isEnabled()) << name;
    EXPECT_GE(freifelder->x(), window.toolbar().button(QStringLiteral("suchen"))->geometry().right()) << "laid out after Suchen";
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    // Address 1 is unticked so that the ids handed over can only be 2 and 4. Were the form given
    // the current row in place of the ticks, the result would be 1.
    tick(area, 1, false);  // the current row comes ticked
    tick(area, 4, true);
    tick(area, 2, true);
    QCoreApplication::processEvents();
    if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        window.toolbar().grab().save(QDir(dir).filePath(QStringLiteral("toolbar-adressen-") +
                                                        QString::fromStdString(test::engineName(GetParam())) + QStringLiteral(".png")));
    }
    // Cleared right before the click, so that the flag found set at the end was set by this button
    // and not by an earlier listing.
    frame::appContext().refresh.labfrageneu = false;
    QTest::mouseClick(freifelder, Qt::LeftButton);
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_TRUE(form.calls[0].modal);
    // The form gets a single argument that is itself a list of ids, not one argument per address.
    ASSERT_EQ(form.calls[0].args.size(), 1);
    std::vector<qint64> ids;
    for (const QVariant& id : form.calls[0].args.at(0).toList())
        ids.push_back(id.toLongLong());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<qint64>{2, 4}));
    EXPECT_TRUE(frame::appContext().refresh.labfrageneu) << "the list is read anew afterwards";
}

// A saved address shows in the list at once, with the form still open and the window never
// activated again: a new one in a list with rows or in an empty one, an edited one alike.
TEST_P(ListAreaTest, ASavedAddressShowsInTheListWithoutAnotherClick) {
    WindowListBuilder builder;
    // Both rounds share one database. The second deletes the addresses, including number 20 from
    // the first, and opens a window of its own, so the expected list there is just number 40.
    for (const bool emptyFirst : {false, true}) {
        SCOPED_TRACE(emptyFirst ? "empty list" : "list with rows");
        if (emptyFirst)
            db->exec(QStringLiteral("DELETE FROM adresse"));
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        window.resize(1400, 800);
        window.show();
        click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
        navigator::ListArea& area = navigator::ListArea::of(window.haupt());
        std::vector<qint64> expected = ids(area);
        const qint64 id = emptyFirst ? 40 : 20;
        // What Neu leaves behind once the form is open.
        window.haupt().refreshState().noactivate = false;
        // Both requests are set, then the activation below uses them up while the new row does not
        // exist yet. That sequence matters: the save has to bring about a refresh of its own and
        // cannot live on the one asked for here.
        frame::appContext().refresh.lneuereintrag = frame::appContext().refresh.laktualisieren = true;
        // The activation the window gets while the form is open comes before its OK.
        window.haupt().aktualisieren();
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma) VALUES (?, 'NEU', 'Neu GmbH')"), {id});
        frame::requestListAfterSave(true, id);
        // The request is carried out by the event loop, so the list is compared only after the
        // pending events have been worked off.
        QCoreApplication::processEvents();
        // The new entry belongs at the end whichever way the list is ordered: 20 is the highest
        // id, and NEU comes after EISEN.
        expected.push_back(id);
        EXPECT_EQ(ids(area), expected);

        // An edited entry: nothing but the save asks for the list, no full query pending.
        frame::appContext().refresh.labfrageneu = false;
        db->exec(QStringLiteral("UPDATE adresse SET adr_cmatch = 'NEU UND ANDERS' WHERE adr_nid = ?"), {id});
        // The counterpart for an edited entry: it reports no new row and passes 0 for the id, so
        // the changed name has to be found by comparing with the database.
        frame::requestListAfterSave(false, 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(texts(area, QStringLiteral("adr_cmatch")).contains(QStringLiteral("NEU UND ANDERS")))
            << texts(area, QStringLiteral("adr_cmatch")).join(u',').toStdString();
    }
}

// The bulk price form stands in as a fixture form that records the list it was handed.
struct PreisanpassungFixtureForm {
    // Registered and released in the same way as the free-field form above, and bound to its
    // object just as closely because the handler captures this.
    PreisanpassungFixtureForm() {
        nav::registerEntryForm(QStringLiteral("preisanpassung"), [this](const nav::EntryFormCall& call) {
            calls.push_back(call);
            return true;
        });
    }
    ~PreisanpassungFixtureForm() { nav::unregisterEntryForm(QStringLiteral("preisanpassung")); }
    std::vector<nav::EntryFormCall> calls;
};

// Unlike the free-field form, which receives the ticked ids only, the price form is handed the
// whole list with a mark per row. So the rows without a tick must turn up in the argument as well.
TEST_P(ListAreaTest, PreisanpassungHandsEveryArticleRowWithItsMark) {
    for (int i = 1; i <= 3; ++i)
        db->exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez) VALUES (?, ?, ?)"),
                 {i, QStringLiteral("BL-%1").arg(100 * i), QStringLiteral("Blech %1").arg(i)});
    WindowListBuilder builder;
    PreisanpassungFixtureForm form;
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 800);
    window.show();
    QPushButton* preis = window.toolbar().button(QStringLiteral("preis"));
    ASSERT_TRUE(preis);
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    EXPECT_FALSE(preis->isVisible()) << "addresses are no articles";
    click(window.haupt(), QStringLiteral("Artikel"), QStringLiteral("ART"));
    ASSERT_TRUE(preis->isVisible());
    EXPECT_EQ(preis->text(), QStringLiteral("Preisanpassung"));
    EXPECT_GT(preis->width(), preis->fontMetrics().horizontalAdvance(preis->text())) << "the caption is not cut";
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    const std::vector<qint64> gelistet = ids(area);
    ASSERT_EQ(gelistet.size(), 3u);
    // Sets the tick of each listed article outright, since the node click has already ticked the
    // first row. Afterwards article 2 is the only one ticked.
    for (qint64 id : gelistet)
        tick(area, id, id == 2);
    QTest::mouseClick(preis, Qt::LeftButton);
    ASSERT_EQ(form.calls.size(), 1u);
    // The price form is opened beside the window and does not block it, in contrast to the
    // free-field form.
    EXPECT_FALSE(form.calls[0].modal);
    std::vector<std::pair<bool, qint64>> paare;
    // The first argument is a list of two-element lists, the mark first and the id second. value()
    // gives an invalid variant for an element that is not there, so a shorter list ends in a
    // failed comparison and not in a crash.
    for (const QVariant& paar : form.calls[0].args.value(0).toList())
        paare.emplace_back(paar.toList().value(0).toBool(), paar.toList().value(1).toLongLong());
    std::sort(paare.begin(), paare.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(paare, (std::vector<std::pair<bool, qint64>>{{false, 1}, {true, 2}, {false, 3}}));
}

// Uses two nodes with different restrictions: orders can be listed but only viewed, addresses
// cannot be listed at all. The refusal has to be silent, so the number of messages is compared and
// not only the grid.
TEST_P(ListAreaTest, WithoutRightTwelveTheNodeListsNothingAndSaysNothing) {
    test::createSchemaTables(*db, {QStringLiteral("berechtigungen")});
    // An entry in berechtigungen takes a right away: right 12 on ADR stops the listing, right 2 on
    // AUF turns editing into viewing. The rows are written for kUser, so the user is switched as
    // well.
    db->exec(QStringLiteral("INSERT INTO berechtigungen (ber_nid, ber_cobjkey, ber_nuser, ber_nuserg, ber_nrecht) VALUES (1, 'ADR', ?, 0, 12), "
                            "(2, 'AUF', ?, 0, 2)"),
             {kUser, kUser});
    frame::appContext().user.nuserlogin = kUser;
    // Has to follow the change of user and of the table, since rights that were read earlier would
    // otherwise still apply.
    frame::invalidateRights();
    WindowListBuilder builder;
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 800);
    window.show();
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    ASSERT_TRUE(window.haupt().listGrid()->model());
    EXPECT_EQ(window.haupt().listGrid()->model()->rowCount(), 12);
    EXPECT_EQ(window.toolbar().button(QStringLiteral("bearbeiten"))->text(), QStringLiteral("Anzeigen")) << "read-only without right 2";
    const std::size_t before = messages.shown().size();
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    // The order list was on screen a moment ago. The refused node must clear it, so that no orders
    // stand under the address node; the grid therefore loses its model and the layout hides it.
    EXPECT_EQ(window.haupt().listGrid()->model(), nullptr);
    EXPECT_FALSE(window.haupt().refreshState().curergOpen);
    EXPECT_FALSE(window.haupt().Resize().listVisible);
    EXPECT_EQ(messages.shown().size(), before);
    // Another node lists again.
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    ASSERT_TRUE(window.haupt().listGrid()->model());
    EXPECT_EQ(window.haupt().listGrid()->model()->rowCount(), 12);
}

// "Alle Einkaufsbelege" stands for every purchase kind in pickers and lookups: its node lays
// out an empty list without asking the database, as the other composite codes do.
TEST_P(ListAreaTest, TheNodeOfEveryPurchaseKindListsNothing) {
    WindowListBuilder builder;
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 800);
    window.show();
    const std::size_t before = messages.shown().size();
    // The node has neither a model nor an open result afterwards, and the unchanged message count
    // shows that no failed query was reported. The order node is clicked next to show that the
    // window still lists.
    click(window.haupt(), QStringLiteral("Einkauf"), QStringLiteral("BALL"));
    EXPECT_EQ(window.haupt().listGrid()->model(), nullptr);
    EXPECT_FALSE(window.haupt().refreshState().curergOpen);
    EXPECT_EQ(messages.shown().size(), before) << "no table of purchase documents is asked";
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    ASSERT_TRUE(window.haupt().listGrid()->model());
    EXPECT_EQ(window.haupt().listGrid()->model()->rowCount(), 12);
}

// Covers the input on the grid itself: clicks on the header, files dropped on the list and the
// splitter between list and details. Header clicks and the splitter signal are sent directly to
// the handler, while the drops travel through Qt's event handling.
TEST_P(ListAreaTest, HeaderClicksDropsAndTheSplitterOnTheAddressList) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    auto* input = area.findChild<navigator::ListGridInput*>(QStringLiteral("listGridInput"));
    ASSERT_TRUE(input);
    ASSERT_TRUE(area.model());
    QTableView* grid = form.listGrid();
    const int tickColumn = column(grid, QStringLiteral("auswahl"));
    ASSERT_GE(tickColumn, 0);

    // The tick column's header: all ticked while any is unticked, then none.
    tick(area, 2, true);
    input->headerClicked(tickColumn, false);
    EXPECT_EQ(area.model()->ticked(), (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    input->headerClicked(tickColumn, false);
    EXPECT_TRUE(area.model()->ticked().empty());

    // A header click stores the sort under the node; the re-listing shows it.
    const int firm = column(grid, QStringLiteral("firma"));
    ASSERT_GE(firm, 0);
    // Two clicks on the same header: the second one turns the direction, which gives DESCENDING in
    // the stored text. The clicks only store the choice; the rows move with the gridrefresh()
    // below, where Eisen Ernst, the last name in the alphabet, comes first.
    input->headerClicked(firm, false);
    input->headerClicked(firm, false);
    const QString sort = QStringLiteral("FIRMA,FIRMA,DESCENDING");
    EXPECT_EQ(navigator::getsetting(QStringLiteral("ADR"), QString(), QStringLiteral("Sortierung")).toString(), sort);
    form.gridrefresh();
    EXPECT_EQ(texts(navigator::ListArea::of(form), QStringLiteral("firma")).value(0), QStringLiteral("Eisen Ernst"));

    // Dropped files: a file that is no vCard is named and opens nothing; vCards open the address form each
    // once the vCard take-over is registered.
    std::vector<QVariantList> opened;
    nav::registerEntryForm(QStringLiteral("adresse"), [&](const nav::EntryFormCall& call) {
        opened.push_back(call.args);
        return true;
    });
    QTemporaryDir dir;
    // Drops the named files on the list. The files are not created in the folder, so the outcome
    // rests on their names. The events go to the viewport because that is the widget of a table
    // view that receives drags, and the entering event comes first as it decides whether a drop is
    // accepted.
    auto dropped = [&](const QStringList& names) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& n : names)
            urls << QUrl::fromLocalFile(dir.filePath(n));
        data.setUrls(urls);
        // As a drag from another program: it enters the list, then drops.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "an address list takes file lists";
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &drop);
    };
    // One of the two files is a vCard, yet nothing is opened: a single file of another kind is
    // enough to turn the whole drop down.
    dropped({QStringLiteral("liste.csv"), QStringLiteral("karte.vcf")});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("Format nicht unterstützt")));
    // Until the vCard take-over is there, vCards say so and open no form.
    const qsizetype before = messages.shownTexts().size();
    dropped({QStringLiteral("a.VCF"), QStringLiteral("b.vcf")});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messages.shownTexts().mid(before), QStringList{masters::kVcardNichtVerfuegbar});
    masters::setVcardUebernahme([](db::DataSession&, const QString&) { return qint64(0); });
    dropped({QStringLiteral("a.VCF"), QStringLiteral("b.vcf")});
    masters::setVcardUebernahme({});
    // One form per file, in the order of the drop, and the ending in capitals counts as a vCard
    // too. The path of the file is the first argument.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].value(0).toString(), dir.filePath(QStringLiteral("b.vcf")));
    // The handler refers to the local vector opened, so it must not stay registered beyond the end
    // of this test.
    nav::unregisterEntryForm(QStringLiteral("adresse"));

    // The list/detail splitter stores the list's share with three decimals, and the layout reads it back.
    auto* split = qobject_cast<QSplitter*>(grid->parentWidget()->parentWidget());
    ASSERT_TRUE(split);
    // The detail grid is shown first, because QSplitter gives a hidden child no height and the
    // list's share would be the whole.
    form.findChild<QTableView*>(QStringLiteral("grid2"))->show();
    split->setSizes({500, 300});
    const QList<int> sizes = split->sizes();
    // setSizes() does not emit splitterMoved, which Qt sends when the handle is dragged, so the
    // signal is sent by hand. The expected share is computed from the sizes read back, as the
    // splitter fits the requested 500 and 300 to the height it really has.
    emit split->splitterMoved(sizes[0], 1);
    const QString expected = navigator::lists::heightPercentText(sizes[0], sizes[0] + sizes[1]);
    EXPECT_EQ(navigator::getsetting(QStringLiteral("height_percent"), QString(), QStringLiteral("grid0\\size")).toString(), expected);
    // The setting keeps the decimals, while the layout reads a whole percent; hence the rounding
    // on the expected side.
    EXPECT_EQ(navigator::heightPercentSetting(0), qRound(expected.toDouble()));
}

// What the user chose around the order list (option boxes, searched fields, the sort, the
// narrowed group bar) stands again in a new window on the same database.
TEST_P(ListAreaTest, OptionBoxesSearchedFieldsAndTheSortStayAfterARestart) {
    WindowListBuilder builder;
    // Stored before any window exists. Without it the list would start with AU-2024-001; with it
    // the first row is AU-2024-012, in this window and in the next.
    navigator::savesetting(QStringLiteral("AUF"), QStringLiteral("NR,nr,DESCENDING"), QStringLiteral("Sortierung"));
    // Finds an entry of the search options by its exact caption, or gives null. It presses the
    // toggle first, so calling it also opens the list of fields; the clicks further down need the
    // list visible.
    auto entry = [](navigator::MainForm& form, const QString& caption) -> QListWidgetItem* {
        form.searchOptions()->toggle()->setChecked(true);
        const QList<QListWidgetItem*> found = form.searchOptions()->list()->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    };
    // Declared outside the block because the list item it is taken from dies with the first
    // window.
    QString offTheSearch;
    {
        navigator::MainForm form(*db, registry, 0);
        form.resize(1400, 700);
        form.show();
        click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
        QCheckBox* box1 = form.optionBoxRow()->box(1);
        QCheckBox* box5 = form.optionBoxRow()->box(5);
        ASSERT_FALSE(box1->isHidden());
        EXPECT_EQ(box1->text(), QStringLiteral("erledigte Ausblenden"));
        EXPECT_TRUE(box1->isChecked());
        ASSERT_FALSE(box5->isHidden()) << "orders show the credit-note box";
        EXPECT_EQ(box5->text(), QStringLiteral("Freifelder anzeigen"));
        EXPECT_EQ(texts(navigator::ListArea::of(form), QStringLiteral("Nr")).value(0), QStringLiteral("AU-2024-012"));
        // The click lands near the left edge, on the box itself. A check box reacts only to its
        // indicator and caption, so a click in the middle of a wide widget could miss both.
        QTest::mouseClick(box1, Qt::LeftButton, {}, QPoint(6, box1->height() / 2));
        EXPECT_FALSE(box1->isChecked());
        EXPECT_FALSE(frame::appContext().refresh.labfrageneu) << "the click re-listed with the full query";
        QTest::mouseClick(box5, Qt::LeftButton, {}, QPoint(6, box5->height() / 2));
        EXPECT_TRUE(box5->isChecked()) << "the re-list keeps box 5 while the type stays";

        QListWidget* list = form.searchOptions()->list();
        QListWidgetItem* positions = entry(form, QStringLiteral("Position"));
        ASSERT_TRUE(positions);
        EXPECT_FALSE(list->isHidden());
        EXPECT_EQ(positions->checkState(), Qt::Unchecked);
        QListWidgetItem* first = list->item(0);
        ASSERT_TRUE(first && first != positions);
        EXPECT_EQ(first->checkState(), Qt::Checked);
        offTheSearch = first->text();
        // One field is switched on and the other off, so the next window has to restore both
        // directions and cannot pass by showing a default.
        for (QListWidgetItem* item : {positions, first})
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(positions->checkState(), Qt::Checked);
        EXPECT_EQ(first->checkState(), Qt::Unchecked);
        screenshot(form, QStringLiteral("suchfelder"));
        click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
        EXPECT_TRUE(list->isHidden()) << "a build releases the toggle";
        EXPECT_FALSE(form.searchOptions()->toggle()->isChecked());
        EXPECT_EQ(form.groupBar()->width(), 135);
        form.groupToggle()->click();
        EXPECT_EQ(form.groupBar()->width(), 30);
    }
    // The second window starts from what was stored. Box 1, the two searched fields, the sort and
    // the narrow group bar come back; box 5 is the exception and starts without a tick.
    navigator::MainForm again(*db, registry, 0);
    again.resize(1400, 700);
    again.show();
    click(again, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_EQ(again.groupBar()->width(), 30) << "the narrowed group bar";
    again.groupToggle()->click();
    EXPECT_EQ(again.groupBar()->width(), 135);
    EXPECT_FALSE(again.optionBoxRow()->box(1)->isChecked());
    EXPECT_FALSE(again.optionBoxRow()->box(5)->isChecked()) << "box 5 is not kept";
    EXPECT_EQ(texts(navigator::ListArea::of(again), QStringLiteral("Nr")).value(0), QStringLiteral("AU-2024-012"));
    QListWidgetItem* positions = entry(again, QStringLiteral("Position"));
    ASSERT_TRUE(positions);
    EXPECT_EQ(positions->checkState(), Qt::Checked);
    QListWidgetItem* off = entry(again, offTheSearch);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->checkState(), Qt::Unchecked);
    // Another type drops box 5's tick, the address list shows no credit-note box.
    click(again, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    EXPECT_TRUE(again.optionBoxRow()->box(5)->isHidden());
    EXPECT_EQ(again.optionBoxRow()->box(1)->text(), QStringLiteral("keine Ansprechpartner"));
}

// The option boxes belong to the list shown: another group shows at once the boxes of the list
// its tree opens on, and none (nor the previous list) when it opens on a node that lists nothing
// or on no node at all (an empty favourites tree).
TEST_P(ListAreaTest, OptionBoxesFollowTheGroupShown) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    for (const QString& group : {QStringLiteral("Startseite"), QStringLiteral("Einkauf"), QStringLiteral("Artikel"),
                                QStringLiteral("Produktion"), QStringLiteral("Personal"), QStringLiteral("Verwaltung"),
                                QStringLiteral("Favoriten")}) {
        SCOPED_TRACE(group.toStdString());
        // Every round starts on the address list, whose boxes are visible. A group that lists
        // nothing therefore has something to hide, and boxes left over from before would be found.
        click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
        ASSERT_TRUE(form.optionBoxRow()->box(1)->isVisibleTo(&form));
        ASSERT_EQ(form.optionBoxRow()->box(1)->text(), QStringLiteral("keine Ansprechpartner"));
        EXPECT_TRUE(form.periodBox()->attachments()->isVisibleTo(&form));
        EXPECT_EQ(form.periodBox()->attachments()->text(), QStringLiteral("nur Ansprechpartner"));
        form.selectGroup(group);
        const QTreeWidgetItem* current = form.tree()->currentItem();
        const navigator::NodeTag tag = navigator::NodeTag::parse(current ? navigator::FolderTree::tagOf(current) : QString());
        const navigator::ListArea& area = navigator::ListArea::of(form);
        // Three things make a list count as shown: a current node with a table, a result set, and
        // a result set of that node's type. The last one matters because the rows of the group
        // before could still be there.
        const bool listed = current && !tag.table.isEmpty() && area.rows() && area.typeCode() == tag.typeCode;
        const std::array<navigator::lists::OptionBox, 6> rule = navigator::lists::optionBoxes(tag.typeCode, true);
        // Box 2 is not in this row; it is the attachments box beside the period and is checked
        // further down. Box 5 follows a rule of its own, creditBoxShown(). isVisibleTo() asks
        // about visibility relative to the form.
        for (int n : {1, 3, 4}) {
            SCOPED_TRACE(n);
            QCheckBox* box = form.optionBoxRow()->box(n);
            EXPECT_EQ(box->isVisibleTo(&form), listed && rule[std::size_t(n)].visible) << box->text().toStdString();
            if (box->isVisibleTo(&form)) {
                EXPECT_EQ(box->text().toStdString(), rule[std::size_t(n)].caption.toStdString());
            }
        }
        EXPECT_EQ(form.optionBoxRow()->box(5)->isVisibleTo(&form), listed && navigator::creditBoxShown(tag.typeCode));
        // Box 2 only where it filters the list or the list carries attachments.
        EXPECT_EQ(form.periodBox()->attachments()->isVisibleTo(&form),
                  listed && (rule[2].visible || area.rows()->column(QStringLiteral("intern_anhang")) >= 0));
        if (!listed) {
            EXPECT_FALSE(form.listGrid()->isVisibleTo(&form)) << "the previous group's list";
        }
        // Back in the first group, its tree lists the addresses again with their boxes.
        form.selectGroup(QStringLiteral("Vertrieb"));
        EXPECT_TRUE(form.optionBoxRow()->box(1)->isVisibleTo(&form));
        EXPECT_EQ(form.optionBoxRow()->box(1)->text().toStdString(), "keine Ansprechpartner");
    }
    // Another list of the same group shows its own boxes at once.
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_EQ(form.optionBoxRow()->box(1)->text().toStdString(), "erledigte Ausblenden");
    EXPECT_TRUE(form.optionBoxRow()->box(4)->isVisibleTo(&form));
    EXPECT_FALSE(form.periodBox()->attachments()->isVisibleTo(&form)) << "orders carry no attachments column";
}

// The letter filter over the address list, as the user clicks it in the window: the list
// builder reads the choice and the window shows the letters' lists.
TEST_P(ListAreaTest, TheLetterFilterNarrowsTheAddressList) {
    // The global settings are pointed into the test's folder, because the test writes to them
    // below and must not touch a real installation.
    context->context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    context->context().paths.cdefpath = folder.path();
    WindowListBuilder builder;
    // Names that begin with a digit, with a zero and with an umlaut, to tell the groups of the
    // filter apart.
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_ctel1) VALUES (6, '3D', '3D Druck', '1'), "
                            "(7, '0815', '0815 Rohr', '2'), (8, 'ÄRMEL', 'Ärmel AG', '3')"));
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    ui::BaseLabelAdrBar* bar = form.letterBar();
    EXPECT_TRUE(bar->isHidden()) << "off until the installation switches it on";
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("adressFilterset"), QStringLiteral("1")));
    // The setting takes effect with the next listing, so the node is clicked once more before the
    // bar is expected.
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    ASSERT_FALSE(bar->isHidden());
    struct Case {
        const char* caption;
        std::vector<qint64> ids;
        const char* message;  // null: none
    };
    const Case cases[] = {
        {"B", {2}, nullptr},
        {"123", {6}, nullptr},  // not 0815, no letters, no umlauts
        {"Ä", {8}, nullptr},
        {"Q", {1, 2, 3, 4, 5, 6, 7, 8}, "Keine Daten für das Zeichen Q"},  // back to "Alle"
        {"D", {4}, nullptr},
        {"Alle", {1, 2, 3, 4, 5, 6, 7, 8}, nullptr},
    };
    navigator::ListArea& area = navigator::ListArea::of(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::size_t before = messages.shown().size();
        ASSERT_TRUE(bar->label(QString::fromUtf8(c.caption))->Click());
        EXPECT_EQ(ids(area), c.ids);
        // Compared as a count so that the cases without a message are checked too: one more than
        // before for Q, none for the others.
        ASSERT_EQ(messages.shown().size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(messages.shown().back().text, QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(bar->isHidden());
    }
    screenshot(form, QStringLiteral("buchstabenfilter"));
}

// The positions of the current order as the detail builder gives them, with the builder's
// calls counted.
struct PositionDetails {
    // Registers a detail builder that answers for orders only; for other types it returns nothing.
    // The lambda holds this and the database by reference, so the object must not outlive the
    // database. Its destructor clears the hook.
    explicit PositionDetails(db::Database& db) {
        navigator::lists::setDetailBuilder([this, &db](const navigator::lists::DetailRequest& r) -> std::optional<navigator::lists::ResultSet> {
            if (r.typeCode != 11)
                return std::nullopt;
            const qint64 order = r.list->id(r.row);
            // Noted before the query runs, so asked counts the requests for details whether or not
            // the order has positions.
            asked.push_back({order, r.page});
            navigator::lists::ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("adt_npos"), QStringLiteral("adt_nmenge"), QStringLiteral("adt_nid")},
                                  {navigator::lists::ColumnKind::Logical, navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Number, navigator::lists::ColumnKind::Integer}, 3);
            std::vector<std::vector<QVariant>> read = navigator::lists::ResultSet::fetch(
                db, {QStringLiteral("SELECT adt_npos, adt_nmenge, adt_nid FROM auftragdetail WHERE adt_naufid = ? ORDER BY adt_nid"), {order}},
                {navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Number, navigator::lists::ColumnKind::Integer});
            // The query yields three values but the result set has four columns. The tick column
            // comes first and is not stored in the database, so an unticked value is put in front
            // of each row; the 3 above is then the place of adt_nid.
            for (auto& row : read)
                row.insert(row.begin(), false);
            rows.setRows(std::move(read));
            return rows;
        });
    }
    ~PositionDetails() { navigator::lists::setDetailBuilder({}); }
    std::vector<std::pair<qint64, int>> asked;  // order, page
};

// Waits for the condition the event loop brings about; false when it never comes.
template <class Condition>
bool waitFor(Condition condition, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    // qWait() keeps the event loop going, so timers fire while the loop waits in steps of 20 ms.
    // The condition is asked once more at the end, so an event that arrives in the last step still
    // counts.
    while (!condition() && t.elapsed() < ms)
        QTest::qWait(20);
    return condition();
}

// Goes through the ways to reach the details: a new list, the keyboard, the mouse and the page
// tabs, and then what can be done with a position. The number of entries in details.asked shows
// when the detail grid was really built, which the grid alone would not tell.
TEST_P(ListAreaTest, TheDetailGridFollowsTheRowAndOpensThePosition) {
    test::createSchemaTables(*db, {QStringLiteral("berechtigungen")});
    // Order n gets n + 1 positions with the ids n * 100 + p, so order 2 has 201, 202 and 203. The
    // number of rows in the detail grid thus gives away which order it belongs to.
    for (int order = 1; order <= 3; ++order)
        for (int p = 1; p <= order + 1; ++p)
            db->exec(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, ?)"),
                     {order * 100 + p, order, QString::number(p), p * 2.5});
    WindowListBuilder builder;
    PositionDetails details(*db);
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    navigator::DetailArea& detail = area.detail();
    QTableView* grid2 = form.detailGrid();
    const auto orderAt = [&](int row) { return area.rows()->id(row); };
    // A new list shows the details of its first row at once.
    ASSERT_EQ(details.asked.size(), 1u);
    EXPECT_EQ(details.asked.back().first, orderAt(0));
    EXPECT_TRUE(grid2->isVisible());
    EXPECT_EQ(grid2->model()->rowCount(), int(orderAt(0)) + 1);

    // By keyboard the details follow only after the rest; by mouse at once.
    QTableView* list = form.listGrid();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(detail.timer4()->isActive());
    EXPECT_EQ(details.asked.size(), 1u) << "nothing before Timer4";
    QTest::keyClick(list, Qt::Key_Down);  // moving on restarts the wait: one build for the row the user rests on
    ASSERT_TRUE(waitFor([&] { return details.asked.size() == 2; }));
    // Two key presses must lead to one build. The condition above holds as soon as the second
    // build is there, so the test waits on to catch a further one that comes late.
    QTest::qWait(600);
    ASSERT_EQ(details.asked.size(), 2u);
    EXPECT_EQ(details.asked.back().first, orderAt(2));
    // The click goes to row 0 while the cursor is on row 2, so it is a real change of row; the
    // repeated click on the same cell is not and must not build.
    const QRect cell = list->visualRect(list->model()->index(0, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(details.asked.size(), 3u) << "a click shows the details at once";
    EXPECT_EQ(details.asked.back().first, orderAt(0));
    EXPECT_FALSE(detail.timer4()->isActive());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(details.asked.size(), 3u) << "the same row again costs nothing";

    // The detail pages: only a real page change rebuilds.
    detail.setPages({QStringLiteral("Positionen"), QStringLiteral("Lieferungen")}, -1, true);
    ASSERT_TRUE(detail.pages()->isVisible());
    detail.pages()->setCurrentIndex(1);
    ASSERT_EQ(details.asked.size(), 4u);
    // The builder counts pages from 1 and the tab bar from 0, so tab 1 asks for page 2.
    EXPECT_EQ(details.asked.back().second, 2);
    detail.pages()->setCurrentIndex(1);
    EXPECT_EQ(details.asked.size(), 4u);
    detail.pages()->setCurrentIndex(0);
    screenshot(form, QStringLiteral("auftraege-details"));

    // A double click on a position opens the position form; afterwards the list is refreshed.
    std::vector<nav::EntryFormCall> opened;
    nav::registerEntryForm(QStringLiteral("position"), [&](const nav::EntryFormCall& c) {
        opened.push_back(c);
        return true;
    });
    frame::appContext().refresh.laktualisieren = false;
    const QModelIndex second = grid2->model()->index(1, 1);
    // A real double click begins with a single one, and that single click is what makes the
    // position current. The handler for the double click is then called directly with the same
    // index.
    QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, grid2->visualRect(second).center());
    detail.detailDoubleClicked(second);
    ASSERT_EQ(opened.size(), 1u);
    // Row 1 is the second position, so for order 1 the id is 1 * 100 + 2 = 102. The list on top is
    // to be refreshed afterwards, as the form may have changed the order's amounts.
    EXPECT_EQ(opened[0].args, QVariantList({qint64(orderAt(0) * 100 + 2)}));
    EXPECT_FALSE(opened[0].readOnly);
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
    EXPECT_EQ(frame::appContext().pick.npos, orderAt(0) * 100 + 2) << "the click made it the current position";

    // A click on a position ticks it alone, Ctrl adds the next.
    QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, grid2->visualRect(grid2->model()->index(0, 1)).center());
    QTest::mouseClick(grid2->viewport(), Qt::LeftButton, Qt::ControlModifier, grid2->visualRect(grid2->model()->index(1, 1)).center());
    std::vector<qint64> ticked = detail.model()->ticked();
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, (std::vector<qint64>{orderAt(0) * 100 + 1, orderAt(0) * 100 + 2}));

    // Without right 24 on the node nothing opens.
    db->exec(QStringLiteral("INSERT INTO berechtigungen (ber_nid, ber_cobjkey, ber_nuser, ber_nuserg, ber_nrecht) VALUES (1, 'AUF', ?, 0, 24)"),
             {kUser});
    // The right is taken from kUser, so the user changes for this step. Back on user 1, the rights
    // are dropped once more, or the ones read for kUser would go on applying.
    frame::appContext().user.nuserlogin = kUser;
    frame::invalidateRights();
    detail.detailDoubleClicked(second);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Keine Berechtigung"));
    nav::unregisterEntryForm(QStringLiteral("position"));
    frame::appContext().user.nuserlogin = 1;
    frame::invalidateRights();

    // Without a detail builder the grid stays hidden.
    navigator::lists::setDetailBuilder({});
    // Another row is clicked so that the details are asked for anew; a click on the same row would
    // change nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 2)).center());
    EXPECT_FALSE(grid2->isVisible());
}

// The footer buttons act on the caption they show, so the test writes captions on them and presses
// one for mail and one for the telephone.
TEST_P(ListAreaTest, AddressSumButtonsMailAndDial) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    navigator::DetailArea& detail = navigator::ListArea::of(form).detail();
    const auto& sums = form.sumLabels();
    // The address list dials its numbers and mails its address; without a telephony the user
    // is told so.
    std::vector<QUrl> urls;
    // openUrl() hands out the handler itself by reference, shared by all detail areas. It is kept
    // here and put back at the end; in between the addresses are only collected and no mail
    // program starts.
    const auto openUrl = navigator::DetailArea::openUrl();
    navigator::DetailArea::openUrl() = [&](const QUrl& url) { urls.push_back(url); };
    // Fills the buttons from the left and clears the rest, so no caption of the listing is left
    // over.
    const auto show = [&](const std::vector<QString>& captions) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i]->setText(i < captions.size() ? captions[i] : QString());
    };
    // The type comes from the list shown; the address list is listed by its node.
    WindowListBuilder builder;
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    show({QStringLiteral("0711 4711"), QString(), QString(), QStringLiteral("info@example.com")});
    // sumClicked() counts from 1, so 4 is the button at index 3, which holds the mail address, and
    // 1 below is the telephone number.
    detail.sumClicked(4);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].toString(), QStringLiteral("mailto:info@example.com"));
    const std::size_t before = messages.shown().size();
    detail.sumClicked(1);
    ASSERT_EQ(messages.shown().size(), before + 1);
    EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("nicht verfügbar"))) << messages.shown().back().text.toStdString();
    navigator::DetailArea::openUrl() = openUrl;
}

// The toolbar's "Kalkulation" shows while the clicked position of an order has a calculation
// article, opens that article, and comes back after the type switch of another list hid it.
TEST_P(ListAreaTest, TheCostingButtonFollowsTheClickedPosition) {
    for (int order = 1; order <= 3; ++order) {
        for (int p = 1; p <= 2; ++p)
            db->exec(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, ?)"),
                     {order * 100 + p, order, QString::number(p), 1});
        // The second position of every order is calculated.
        db->exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_nadtid) VALUES (?, ?, ?)"),
                 {900 + order, QStringLiteral("K-%1").arg(order), order * 100 + 2});
    }
    WindowListBuilder builder;
    PositionDetails details(*db);
    std::vector<nav::EntryFormCall> opened;
    nav::registerEntryForm(QStringLiteral("artikel"), [&](const nav::EntryFormCall& c) {
        opened.push_back(c);
        return true;
    });
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 800);
    window.show();
    QPushButton* costing = window.toolbar().button(QStringLiteral("kalkulation"));
    ASSERT_TRUE(costing);
    EXPECT_EQ(costing->text(), QStringLiteral("Kalkulation"));
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    QTableView* grid2 = window.haupt().detailGrid();
    const qint64 order = area.rows()->id(0);
    const auto clickPosition = [&](int row) {
        QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, grid2->visualRect(grid2->model()->index(row, 1)).center());
    };
    EXPECT_FALSE(costing->isVisible()) << "no position clicked yet";
    struct Case {
        int row;
        bool shown;
    };
    // The order of the rows matters: the button has to appear, go away on a position without a
    // calculation, and come back.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{1, true}}) {
        clickPosition(c.row);
        EXPECT_EQ(costing->isVisible(), c.shown) << c.row;
    }
    costing->click();
    ASSERT_EQ(opened.size(), 1u);
    // For order 1 the form gets article 901 first and position 102 last; the three values in
    // between do not depend on the position.
    EXPECT_EQ(opened[0].args, QVariantList({qint64(900 + order), qint64(-1), 0, qint64(0), qint64(order * 100 + 2)}));

    // Another list's type switch hides it; the next click on a calculated position shows it again.
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    EXPECT_FALSE(costing->isVisible());
    click(window.haupt(), QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    // Back on the orders, the button stays hidden although it showed before: no position has been
    // clicked in the new list, and the earlier choice does not carry over.
    EXPECT_FALSE(costing->isVisible());
    clickPosition(1);
    EXPECT_TRUE(costing->isVisible());
    nav::unregisterEntryForm(QStringLiteral("artikel"));
}

// A click on a contact puts its numbers on the footer buttons with the telephone and the letter;
// the next list's sums come without them.
TEST_P(ListAreaTest, ContactButtonsShowTheirPictures) {
    navigator::lists::setDetailBuilder([](const navigator::lists::DetailRequest& r) -> std::optional<navigator::lists::ResultSet> {
        if (r.typeCode != 1)
            return std::nullopt;
        const QStringList names{QStringLiteral("auswahl"),        QStringLiteral("adr_nid"),      QStringLiteral("telefon"),
                                QStringLiteral("telefon_privat"), QStringLiteral("mobiltelefon"), QStringLiteral("email"),
                                QStringLiteral("ansprechpartner")};
        std::vector<navigator::lists::ColumnKind> kinds(std::size_t(names.size()), navigator::lists::ColumnKind::Text);
        kinds[0] = navigator::lists::ColumnKind::Logical;
        kinds[1] = navigator::lists::ColumnKind::Integer;
        navigator::lists::ResultSet rows(names, kinds, 1);
        // The telephone number is stored with blanks around it and is expected without them on the
        // button. The private number is empty, so its button must be hidden. The 1 passed above is
        // the place of adr_nid.
        rows.setRows({{false, qint64(77), QStringLiteral(" 0711 1234 "), QString(), QStringLiteral("0170 55"),
                       QStringLiteral("k.lang@example.com"), QStringLiteral("Karin Lang")}});
        return rows;
    });
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    navigator::DetailArea& detail = navigator::ListArea::of(form).detail();
    ASSERT_TRUE(detail.model());
    detail.detailClicked(detail.model()->index(0, 2));
    const auto& sums = form.sumLabels();
    // Both pictures are brought to the same pixel format before they are compared, so that a
    // difference means other pixels and not another way of storing them.
    const auto picture = [](const QPushButton* b) { return b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    struct Case {
        int button;
        const char* caption;  // empty: hidden
        const char* file;     // empty: no picture
    };
    // Button 1 is hidden for want of a number but still has its telephone picture; button 4 holds
    // the name and is visible without one. So caption and picture are set independently.
    for (const Case c : {Case{0, "0711 1234", "telefon.bmp"}, Case{1, "", "telefon.bmp"}, Case{2, "0170 55", "telefon.bmp"},
                         Case{3, "k.lang@example.com", "postklein.bmp"}, Case{4, "Karin Lang", ""}}) {
        const QPushButton* b = sums[std::size_t(c.button)];
        EXPECT_EQ(!b->isHidden(), *c.caption != 0) << c.button;
        if (*c.caption) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.button;
        }
        if (!*c.file) {
            EXPECT_TRUE(b->icon().isNull()) << c.button;
            continue;
        }
        const QImage expected = navigator::lists::markerImage(QString::fromUtf8(c.file)).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture(b), expected) << c.button;
        // Two wholly transparent pictures would be equal as well. One visible pixel shows that the
        // bitmap was really loaded and drawn.
        bool drawn = false;
        for (int y = 0; y < expected.height() && !drawn; ++y)
            for (int x = 0; x < expected.width() && !drawn; ++x)
                drawn = qAlpha(expected.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << c.file << " is drawn";
    }
    screenshot(form, QStringLiteral("adressen-kontakt"));
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    for (const QPushButton* b : sums)
        EXPECT_TRUE(b->icon().isNull()) << b->objectName().toStdString();
    navigator::lists::setDetailBuilder({});
}

// The end of a search or re-sort run: the cursor goes to the first ticked row when the first
// row is not ticked, and a re-sort keeps the column position of the run before.
TEST_P(ListAreaTest, ARunEndsOnTheFirstTickedRowAndKeepsTheColumnPosition) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(700, 700);  // narrow: the list scrolls sideways
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    QTableView* list = form.listGrid();
    // The ticks go to rows 4 and 7 while the cursor is on row 0, which is not ticked. The first
    // ticked row from the top is therefore 4, and the second run leaves it there.
    area.model()->setTicked({area.rows()->id(4), area.rows()->id(7)});
    ASSERT_EQ(list->currentIndex().row(), 0);
    area.afterSearchRun();
    EXPECT_EQ(list->currentIndex().row(), 4);
    area.afterSearchRun();
    EXPECT_EQ(list->currentIndex().row(), 4) << "a ticked current row stays";

    QHeaderView* header = list->horizontalHeader();
    ASSERT_GT(list->horizontalScrollBar()->maximum(), 0);
    QScrollBar* bar = list->horizontalScrollBar();
    // Scrolls until at least six columns have gone past the left edge or the bar is at its end.
    // visualIndexAt(0) is the column at the left edge, and the assertion below makes sure the loop
    // got that far.
    while (header->visualIndexAt(0) < 6 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + bar->singleStep());
    const int left = header->visualIndexAt(0);
    ASSERT_GE(left, 6);
    area.afterSearchRun();  // the run notes where the list stands
    form.gridrefresh();
    // Puts the list back to the left by hand, so that the position found afterwards can only have
    // been restored by the run.
    bar->setValue(0);  // a new model starts at the left edge
    area.afterSearchRun();
    EXPECT_EQ(header->visualIndexAt(0), left);
    // Typing starts the next search at the left edge.
    QTest::keyClicks(form.numberBox(), QStringLiteral("4"));
    // Stopped so that the typed digit starts no search of its own; only its effect on the noted
    // position is wanted here.
    form.searchTimer()->stop();
    bar->setValue(0);
    area.afterSearchRun();
    EXPECT_EQ(bar->value(), 0);
}

// The tree's width beside the lists is stored when the splitter moves and comes back with the
// next window.
TEST_P(ListAreaTest, TheTreeWidthStaysAfterARestart) {
    WindowListBuilder builder;
    {
        navigator::MainForm form(*db, registry, 0);
        form.resize(1400, 700);
        form.show();
        click(form, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
        auto* outer = qobject_cast<QSplitter*>(form.listSplitter()->parentWidget());
        ASSERT_TRUE(outer);
        QList<int> sizes = outer->sizes();
        const int at = outer->indexOf(form.tree());
        const int lists = outer->indexOf(form.listSplitter());
        // What the tree gains is taken from the lists, so the total stays the same and the
        // splitter has no reason to spread the sizes anew. With 250 and 1000, for instance, the
        // result is 333 and 917.
        sizes[lists] += sizes[at] - 333;
        sizes[at] = 333;
        outer->setSizes(sizes);
        // setSizes() does not report a moved handle, so the handler that stores the width is
        // called directly.
        navigator::ListArea::of(form).findChild<navigator::ListGridInput*>(QStringLiteral("listGridInput"))->treeSplitMoved();
        EXPECT_EQ(navigator::getsetting(QStringLiteral("width"), QString(), QStringLiteral("treeview\\size.0")).toString(), QStringLiteral("333"));
    }
    navigator::MainForm again(*db, registry, 0);
    again.resize(1400, 700);
    again.show();
    click(again, QStringLiteral("Vertrieb"), QStringLiteral("ADR"));
    QCoreApplication::processEvents();
    // Some pixels of play are allowed, because the second window lays its children out again and
    // may shift the split slightly.
    EXPECT_NEAR(again.tree()->width(), 333, 8);
}

// The month picker moves the list date to the chosen month and lists the node anew.
TEST_P(ListAreaTest, TheMonthPickerMovesTheListDateAndListsAgain) {
    WindowListBuilder builder;
    PositionDetails details(*db);
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    EXPECT_FALSE(form.periodBox()->monatswahl()->isVisible()) << "only the monthly turnover list shows it";
    const std::size_t built = details.asked.size();
    // Cleared so that a request for a full query left behind by the date change would be seen. The
    // count taken before it serves the same end: one more build of details means the list was
    // shown anew.
    frame::appContext().refresh.labfrageneu = false;
    form.periodBox()->monatswahl()->setDate(QDate(2023, 2, 10));
    // The chosen day is kept as it is and not moved to the first of the month; the year shown
    // beside it follows.
    EXPECT_EQ(form.period().akt_datum, QDate(2023, 2, 10));
    EXPECT_EQ(form.period().akt_jahr, 2023);
    EXPECT_EQ(form.periodBox()->jahr()->text(), QStringLiteral("2023"));
    EXPECT_FALSE(frame::appContext().refresh.labfrageneu) << "the list was queried anew";
    EXPECT_EQ(details.asked.size(), built + 1) << "and its first row's details shown";
}

// The tree header's buttons rebuild the tree on the chosen folder, which stays chosen and listed.
TEST_P(ListAreaTest, TheTreeHeaderButtonsKeepTheChosenFolder) {
    WindowListBuilder builder;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    click(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF"));
    auto* buttons = form.findChild<navigator::TreeHeaderButtons*>(QStringLiteral("Commandgroup1"));
    ASSERT_TRUE(buttons);
    const QStringList tips{QStringLiteral("Alles expandieren"), QStringLiteral("Bis zur zweiten Ebene reduzieren"),
                           QStringLiteral("Aktuell selektierte Kategorie expandieren")};
    // The three buttons are pressed one after another in the same window. The second reduces the
    // tree, so the check that every folder above the current one is open matters most there: the
    // node must stay in view.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(buttons->button(n)->toolTip(), tips[n - 1]);
        buttons->button(n)->click();
        QTreeWidgetItem* current = form.tree()->currentItem();
        ASSERT_TRUE(current) << n;
        EXPECT_EQ(navigator::FolderTree::keyOf(current), QStringLiteral("AUF")) << n;
        for (QTreeWidgetItem* up = current->parent(); up; up = up->parent())
            EXPECT_TRUE(up->isExpanded()) << n;
        ASSERT_TRUE(form.listGrid()->model()) << n;
        EXPECT_EQ(form.listGrid()->model()->rowCount(), 12) << n;
    }
}

// The business-unit box starts on the stored unit and makes it the tree's unit; a choice is kept.
TEST_P(ListAreaTest, TheBusinessUnitBoxChoosesTheTreesUnit) {
    {
        // Created while the table werk does not exist yet, so the window also has to cope with
        // that. The block ends its life before the units are set up.
        navigator::MainForm none(*db, registry, 0);
        EXPECT_TRUE(none.findChild<navigator::BusinessUnitBox*>(QStringLiteral("Basecombo2"))->isHidden()) << "no units, no box";
    }
    test::createSchemaTables(*db, {QStringLiteral("werk")});
    db->exec(QStringLiteral("INSERT INTO werk (wer_nid, wer_cbez) VALUES (3, 'Nord'), (5, 'Süd')"));
    navigator::savesetting(QStringLiteral("baum2"), QStringLiteral("Süd"));
    // The user starts on unit 3 while the stored choice is Süd, unit 5. Finding 5 after the window
    // is built shows that the stored choice wins over the unit the user came with.
    frame::appContext().user.nuserwerk = 3;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    auto* box = form.findChild<navigator::BusinessUnitBox*>(QStringLiteral("Basecombo2"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), QStringLiteral("Alle Bereiche"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Süd"));
    EXPECT_EQ(frame::appContext().user.nuserwerk, 5);
    // Entry 2 comes after the two units and stands for all of them, which the context expresses as
    // unit 0. The choice is stored by its caption, not by a number.
    box->choose(2);
    EXPECT_EQ(frame::appContext().user.nuserwerk, 0);
    EXPECT_EQ(navigator::getsetting(QStringLiteral("baum2"), QString()).toString(), QStringLiteral("Alle Bereiche"));
    // The last argument is a type code: 0 gives the normal window, and 11 gives one for picking an
    // order, which has no box even though there are units now.
    navigator::MainForm picker(*db, registry, 11);
    EXPECT_TRUE(picker.findChild<navigator::BusinessUnitBox*>(QStringLiteral("Basecombo2"))->isHidden()) << "a picker has none";
    // The context outlives the window, so the unit is put back to 0 for the tests that follow.
    frame::appContext().user.nuserwerk = 0;
}

// Without this line the tests above would have no parameter to run with. GetParam() gives the
// engine, which also goes into the names of the tests and of the screenshots.
INSTANTIATE_TEST_SUITE_P(Engines, ListAreaTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
