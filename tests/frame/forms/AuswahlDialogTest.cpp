/*
 * Works the selection window directly, without running it as a modal dialog: the tests call ok(),
 * headerClicked() and abbrechen() and then look at the window's result and at the cursor. Window
 * and test share the session's cursor "curauswahl", whose column 0 holds the tick, so ticks set on
 * either side are seen by the other. The mode value decides how many ticks are allowed and which
 * columns appear.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "platform/db/DataSession.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

using namespace mivo;
using namespace mivo::frame;
using db::FieldType;

namespace {

class AuswahlDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = scratch.connect();
        session = std::make_unique<db::DataSession>(*db);
        db::Cursor& c = session->createCursor(
            QStringLiteral("curauswahl"),
            {{"auswahl", FieldType::Logical}, {"artikel", FieldType::Character, 20}, {"dispo", FieldType::Character, 1},
             {"interne_id", FieldType::Integer}});
        // Neither sorted by name nor grouped by dispo, so sorting and filtering both show. "L"
        // stands at rows 1 and 3, Achse and Ck-Rohr.
        const char* names[] = {"Blech", "Achse", "Deckel", "Ck-Rohr"};
        const char* dispo[] = {"F", "L", "F", "L"};
        for (int i = 0; i < 4; ++i) {
            c.append();
            c.setValue(QStringLiteral("artikel"), QString::fromLatin1(names[i]));
            c.setValue(QStringLiteral("dispo"), QString::fromLatin1(dispo[i]));
            c.setValue(QStringLiteral("interne_id"), i + 1);
        }
    }
    db::Cursor& cur() { return *session->cursor(QStringLiteral("curauswahl")); }
    void tick(std::initializer_list<int> rows) {
        for (int r : rows)
            cur().setValue(r, 0, db::Value(true));
    }

    test::ScratchDatabase scratch{db::Engine::SQLite};
    std::unique_ptr<db::Database> db;
    // Built on *db, which in turn comes from scratch. The order of declaration lets the session go
    // first, then the connection, then the scratch database.
    std::unique_ptr<db::DataSession> session;
    ScriptedMessageService messages;
};

TEST_F(AuswahlDialogTest, MaximumOfTicksKeepsTheDialogOpen) {
    // Four ticks against the mode -3, which allows three, so the first ok() is refused with a
    // message.
    tick({0, 1, 2, 3});
    AuswahlWindow w(*session, {AuswahlDialog::Auswahl, -3, QStringLiteral("Auswahl"), QStringLiteral("Bitte wählen")});
    EXPECT_EQ(w.grid()->model()->columnCount(), 2) << "tick and the first column";
    w.ok();
    // The qualifier is needed because the window has a result() of its own, returning labort and
    // ntype, which hides the dialog code of QDialog.
    EXPECT_NE(w.QDialog::result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Bitte max. 3 auswählen"));
    EXPECT_EQ(messages.shown()[0].type, int(IconStop));
    // Taking one tick away leaves three, exactly the maximum, and the same window now accepts.
    cur().setValue(3, 0, db::Value(false));
    w.ok();
    EXPECT_EQ(w.QDialog::result(), QDialog::Accepted);
    EXPECT_FALSE(w.result().labort);
}

TEST_F(AuswahlDialogTest, SecondListFiltersByDispoAndReturnsTheUsersOrder) {
    AuswahlWindow w(*session, {AuswahlDialog::Auswahl2, 0, {}, {}});
    EXPECT_EQ(w.grid()->model()->columnCount(), 3) << "interne_id is never shown";
    ASSERT_NE(w.filterChoice(), nullptr);
    w.ok();
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Bitte wählen Sie etwas aus"));
    w.filterChoice()->setCurrentIndex(w.filterChoice()->findText(QStringLiteral("L")));
    // Setting the index from code does not send textActivated, which Qt keeps for a choice made by
    // the user, so the signal is sent by hand.
    emit w.filterChoice()->textActivated(QStringLiteral("L"));
    EXPECT_EQ(tickCount(cur()), 2);
    EXPECT_TRUE(cur().value(1, 0).toBool() && cur().value(3, 0).toBool());
    w.grid()->sortByColumn(1, Qt::AscendingOrder);
    w.ok();
    ASSERT_EQ(w.QDialog::result(), QDialog::Accepted);
    QStringList order;
    // After ok() the cursor's rows stand in the order the grid showed. Achse was at row 1 and is
    // now at row 0, and its tick has to move with it.
    for (int r = 0; r < cur().rowCount(); ++r)
        order << cur().value(r, 1).toString();
    EXPECT_EQ(order, (QStringList{"Achse", "Blech", "Ck-Rohr", "Deckel"}));
    EXPECT_TRUE(cur().value(0, 0).toBool()) << "Achse keeps its tick";
}

TEST_F(AuswahlDialogTest, ThirdListInvertsOnHeaderClickAndReportsTheKind) {
    tick({0, 2});
    AuswahlWindow w(*session, {AuswahlDialog::Auswahl3, 0, {}, {}, 1, {}, true});
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("alle")), nullptr);
    // Column 0 is the tick column, and a click on its header turns every tick round: rows 0 and 2
    // were ticked before, rows 1 and 3 are afterwards.
    w.headerClicked(0);
    EXPECT_FALSE(cur().value(0, 0).toBool());
    EXPECT_TRUE(cur().value(1, 0).toBool());
    EXPECT_TRUE(cur().value(3, 0).toBool());
    w.ok();
    EXPECT_EQ(w.result().ntype, 1);
    // A second window on the same cursor, left through abbrechen(), which must be reported as
    // labort.
    AuswahlWindow cancel(*session, {AuswahlDialog::Auswahl3, 0, {}, {}});
    cancel.abbrechen();
    EXPECT_TRUE(cancel.result().labort);
}

}  // namespace
