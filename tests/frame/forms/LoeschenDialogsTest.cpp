#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/DataSession.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

using namespace mivo;
using namespace mivo::frame;
using db::FieldType;

namespace {

class LoeschenDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = scratch.connect();
        session = std::make_unique<db::DataSession>(*db);
    }
    test::ScratchDatabase scratch{db::Engine::SQLite};
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::DataSession> session;
    ScriptedMessageService messages;
};

TEST_F(LoeschenDialogsTest, DeletionChoiceAndFolderCombination) {
    DLoeschenDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Eintrag löschen"));
    d.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    EXPECT_EQ(d.nwahl(), 1) << "OK without touching the options";
    DLoeschenDialog c;
    c.choice()->button(2)->click();
    c.findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    EXPECT_EQ(c.nwahl(), 0);

    UndoderDialog u;
    EXPECT_EQ(u.windowTitle(), QStringLiteral("Verknüpfung"));
    u.show();
    u.close();
    EXPECT_TRUE(u.isVisible()) << "the close box does not close it";
    u.findChild<QPushButton*>(QStringLiteral("und"))->click();
    EXPECT_EQ(u.ntype(), 3);
    EXPECT_FALSE(u.isVisible());
}

TEST_F(LoeschenDialogsTest, DeletionListHidesItsIdColumnsAndErrorListItsLast) {
    EXPECT_TRUE(loeschen(*session));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Cursor 'curloeschen' nicht vorhanden"));

    db::Cursor& c = session->createCursor(QStringLiteral("curloeschen"),
                                          {{"auswahl", FieldType::Logical}, {"text", FieldType::Character, 20},
                                           {"lfett", FieldType::Character, 1}, {"nid", FieldType::Integer},
                                           {"nid2", FieldType::Integer}});
    c.append();
    c.setValue(QStringLiteral("lfett"), QStringLiteral("x"));
    c.append();
    LoeschenDialog two(c, {}, true);
    EXPECT_EQ(two.windowTitle(), QStringLiteral("Löschen"));
    EXPECT_EQ(two.grid()->model()->columnCount(), 3) << "tick, text, lfett";
    EXPECT_TRUE(two.grid()->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(two.grid()->model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    two.findChild<QPushButton*>(QStringLiteral("alle"))->click();
    EXPECT_TRUE(c.value(0, 0).toBool() && c.value(1, 0).toBool());
    LoeschenDialog one(c, QStringLiteral("Positionen"), false);
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Positionen"));
    EXPECT_EQ(one.grid()->model()->columnCount(), 4);

    db::Cursor& f = session->createCursor(QStringLiteral("fehler"), {{"position", FieldType::Character, 5},
                                                                     {"meldung", FieldType::Character, 40},
                                                                     {"id", FieldType::Integer}});
    fehlermeldungen(*session);  // empty: does not open (would block otherwise)
    f.append();
    FehlermeldungenDialog d(f, {});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fehlermeldungen"));
    EXPECT_EQ(d.grid()->model()->columnCount(), 2);
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("abbrechen")), nullptr);
}

// The lists open as large as they are, within the screen: every column (the last shown one
// too) and a dozen rows read without scrolling; a list longer than the screen scrolls inside a
// window that stays on it.
TEST_F(LoeschenDialogsTest, ListsOpenAsLargeAsTheyAreWithinTheScreen) {
    const auto fill = [&](const QString& alias, int rows) -> db::Cursor& {
        db::Cursor& c = session->createCursor(alias, {{"auswahl", FieldType::Logical}, {"artikel", FieldType::Character, 80},
                                                      {"bezeichnung", FieldType::Character, 80}, {"stu_nid", FieldType::Integer},
                                                      {"nid", FieldType::Integer}});
        for (int r = 0; r < rows; ++r) {
            c.append();
            c.setValue(QStringLiteral("artikel"), QStringLiteral("Blechzuschnitt 2000 x 1000 x %1 mm").arg(r + 1));
            c.setValue(QStringLiteral("bezeichnung"), QStringLiteral("Konsole links, Bohrung Ø 14"));
            c.setValue(QStringLiteral("stu_nid"), 100000 + r);
            c.setValue(QStringLiteral("nid"), r + 1);
        }
        return c;
    };
    db::Cursor& kurz = fill(QStringLiteral("curloeschen"), 12);
    LoeschenDialog d(kurz, {}, false);
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(d.grid()->model()->columnCount(), 4) << "tick, the texts and the id shown";
    EXPECT_EQ(d.grid()->horizontalScrollBar()->maximum(), 0) << "every column in view, the id too";
    EXPECT_EQ(d.grid()->verticalScrollBar()->maximum(), 0) << "every row in view";
    d.close();

    db::Cursor& lang = fill(QStringLiteral("curlang"), 200);
    LoeschenDialog l(lang, {}, false);
    l.show();
    QApplication::processEvents();
    const QRect room = l.screen()->availableGeometry();
    EXPECT_LE(l.frameGeometry().height(), room.height());
    EXPECT_LE(l.frameGeometry().width(), room.width());
    EXPECT_GT(l.grid()->verticalScrollBar()->maximum(), 0) << "the rest scrolls";
    l.close();

    db::Cursor& fehler = fill(QStringLiteral("fehler"), 12);
    FehlermeldungenDialog f(fehler, {});
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(f.grid()->verticalScrollBar()->maximum(), 0);
}

}  // namespace
