#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/DataSession.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QPushButton>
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

}  // namespace
