#include "frame/core/AppContext.h"
#include "tests/support/SchemaTables.h"
#include "frame/forms/MenuBarWidget.h"
#include "frame/menu/UserMenu.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;

namespace {

const char* kTable =
    "nr;typ;menutext;name1;umenu;befehl;key;keytext;ldisabled;csystem\n"
    "A;D;\\<Datei;pad_datei;datei;;;;0;1\n"
    "A1;U;\\<Passwort ändern;datei;;DO FORM passwort2;;;0;1\n"
    "A2;U;Export;datei;;DO export;F9;F9;0;1\n"
    "A3;U;Programm beenden;datei;;DO beenden;ALT+F4;Alt+F4;0;1\n"
    "A4;U;Mehr;datei;mehr;;;;0;1\n"
    "M1;U;Tiefer;mehr;;DO tief;;;0;1\n"
    "Y;A;E\\<xtras;pad_extras;extras;;;;0;1\n"
    "Y1;U;Befehlsfenster;extras;;DO FORM befehl;;;0;1\n";

// A tenant with the tables the bar reads: a user group 30 of user 12 that locks "Export".
class MenuBarWidgetTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        db = scratch.connect();
        test::createSchemaTables(*db, {"kategorien", "katzuordnung", "tb_person"});
        db->exec(QStringLiteral("INSERT INTO kategorien (kat_nid) VALUES (30)"));
        db->exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (1, 12, 30, 8)"));
        db->exec(QStringLiteral("INSERT INTO tb_person (pers_nr, pers_grp, gesp_mnr) VALUES (-30, 0, 'A2')"));
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("tb_menu.csv"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kTable);
    }

    QStringList build(int user) {
        context.context().user.nuserlogin = user;
        fillMenuBar(window.menuBar(), usermenu2(*db, file), [this](const QString& b) { ran << b; }, &window);
        QStringList pads;
        for (QAction* a : window.menuBar()->actions())
            pads << a->text();
        return pads;
    }
    QAction* item(const char* nr) { return window.menuBar()->findChild<QAction*>(QLatin1String(nr)); }
    QShortcut* shortcut(const char* nr) {
        return window.findChild<QShortcut*>(QStringLiteral("shortcut_") + QLatin1String(nr));
    }

    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db;
    QTemporaryDir dir;
    QString file;
    ScopedAppContext context;
    QMainWindow window;
    QStringList ran;
};

TEST_P(MenuBarWidgetTest, AdministratorGetsAdminPadAndEveryShortcut) {
    EXPECT_EQ(build(1), (QStringList{"&Datei", "E&xtras"}));
    ASSERT_NE(item("A1"), nullptr);
    EXPECT_EQ(item("A1")->text(), QStringLiteral("&Passwort ändern\tSTRG+P"));
    EXPECT_TRUE(item("A2")->isEnabled());
    ASSERT_NE(shortcut("A2"), nullptr);
    EXPECT_EQ(shortcut("A2")->context(), Qt::ApplicationShortcut);
    EXPECT_EQ(shortcut("A1")->context(), Qt::WindowShortcut);
    ASSERT_NE(item("M1"), nullptr) << "cascade filled";
    item("Y1")->trigger();
    shortcut("A2")->activated();
    EXPECT_EQ(ran, (QStringList{"DO FORM befehl", "DO export"}));
}

TEST_P(MenuBarWidgetTest, RestrictedUserLosesAdminPadAndLockedShortcut) {
    build(1);
    EXPECT_EQ(build(12), (QStringList{"&Datei"})) << "rebuilding replaces the bar";
    ASSERT_NE(item("A2"), nullptr);
    EXPECT_FALSE(item("A2")->isEnabled()) << "locked through the user's group";
    EXPECT_EQ(shortcut("A2"), nullptr);
    EXPECT_NE(shortcut("A3"), nullptr);
    EXPECT_EQ(item("Y1"), nullptr);
    item("A2")->trigger();  // a disabled action does nothing
    EXPECT_TRUE(ran.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuBarWidgetTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(PopupMenuWidget, ActionsCarryEntryNumbersAndStates) {
    QMenu* menu = createPopupMenu(itemmenu({true, false, true, true, true}), nullptr);
    QList<int> numbers;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            numbers << a->data().toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 5, 7, 8}));
    EXPECT_TRUE(menu->actions().at(0)->font().bold());
    EXPECT_FALSE(menu->actions().at(1)->isEnabled()) << "no move button on the toolbar";
    delete menu;
    QMenu* columns = createPopupMenu(popupDefinition(QStringLiteral("spalten")), nullptr);
    EXPECT_EQ(columns->title(), QStringLiteral("Verfügbare Spalten"));
    delete columns;
}

}  // namespace
