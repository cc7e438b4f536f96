/*
 * Calls the selection lists as other parts of the program do: by name through nav::runSubsystem,
 * with rows and options as a map and an answer map in return. The steps of the user are handed to
 * whenModalOpens beforehand, because runSubsystem comes back only once the dialog is closed. Those
 * steps press real keys and buttons and store what they see in local variables, which are checked
 * after the call together with the answer. The answer tells of a cancel and brings the chosen keys
 * or indexes and the rows.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/AuswahlSubsystem.h"
#include "frame/nav/Subsystems.h"
#include "tests/frame/forms/DialogDriver.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace mivo;

namespace {

class AuswahlSubsystem : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        // The context gets a plain pointer and does not own the database. TearDown sets it back to
        // null while db still lives, so it does not dangle afterwards.
        frame::appContext().tenant.database = db.get();
        frame::registerAuswahlSubsystems();
    }
    void TearDown() override {
        frame::appContext().tenant.database = nullptr;
        // Registrations are not tied to the fixture, so the three names are given an empty handler
        // once the test is over.
        for (const char* name : {"auswahl", "auswahl2", "auswahl3"})
            nav::registerSubsystem(QString::fromLatin1(name), {});
    }
    static QVariantList artikel() {
        QVariantList rows;
        // Unsorted on purpose. The key nartid runs from 70 to 73 with the index, so A050 at index
        // 3 has the key 73.
        const char* nummern[] = {"B300", "A100", "C200", "A050"};
        for (int i = 0; i < 4; ++i)
            rows << QVariantMap{{QStringLiteral("Auswahl"), false},
                                {QStringLiteral("ArtikelNr"), QString::fromLatin1(nummern[i])},
                                {QStringLiteral("Bezeichnung"), QStringLiteral("Teil %1").arg(i + 1)},
                                {QStringLiteral("nartid"), qint64(70 + i)}};
        return rows;
    }
    // Ticks a row as the user does: onto its first text cell, left to the tick, space.
    static void tickRow(QWidget* dialog, int row) {
        auto* grid = dialog->findChild<QTableView*>(QStringLiteral("grid"));
        ASSERT_NE(grid, nullptr);
        // row counts in the grid as displayed, so after sorting it means the new position. The
        // click on column 1 gives the grid the focus, Left moves to the tick in column 0 and Space
        // flips it; a second call on the same row takes the tick away.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Space);
    }
    // Values become text for comparison: a bool reads "true" or "false", a key its digits.
    static QStringList column(const QVariantList& rows, const char* key) {
        QStringList out;
        for (const QVariant& r : rows)
            out << r.toMap().value(QString::fromLatin1(key)).toString();
        return out;
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScriptedMessageService messages;
};

TEST_P(AuswahlSubsystem, TicksComeBackAsRowsAndKeysWithinTheMaximum) {
    const QVariantMap args{{QStringLiteral("modus"), -2},
                           {QStringLiteral("titel"), QStringLiteral("Lagerteile setzen")},
                           {QStringLiteral("text"), QStringLiteral("Lagerteile setzen")},
                           {QStringLiteral("spalten"), QStringList{QStringLiteral("ArtikelNr"), QStringLiteral("Bezeichnung")}},
                           {QStringLiteral("schluessel"), QStringLiteral("nartid")},
                           {QStringLiteral("zeilen"), artikel()}};
    // Filled while the dialog is open and compared after it has closed, when the grid can no
    // longer be asked.
    int spalten = 0, offenNachZuVielen = 0;
    QString titel, kopf;
    test::whenModalOpens([&](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>(QStringLiteral("grid"));
        spalten = grid->model()->columnCount();
        titel = dialog->windowTitle();
        kopf = grid->model()->headerData(1, Qt::Horizontal).toString();
        tickRow(dialog, 1);
        tickRow(dialog, 2);
        tickRow(dialog, 3);
        test::click(dialog, "ok");
        // Three ticks against a maximum of 2, so OK must leave the dialog open. Flipping row 2
        // again leaves rows 1 and 3, and the second OK goes through.
        offenNachZuVielen = dialog->isVisible() ? 1 : 0;
        tickRow(dialog, 2);
        test::click(dialog, "ok");
    });
    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(QStringLiteral("auswahl"), args, answer));
    // "spalten" names two columns, but the mode -2 shows just the first of them beside the tick.
    EXPECT_EQ(spalten, 2) << "a small negative mode shows the tick and the first column";
    EXPECT_EQ(titel, QStringLiteral("Lagerteile setzen"));
    EXPECT_EQ(kopf, QStringLiteral("Artikelnr"));
    EXPECT_EQ(offenNachZuVielen, 1);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Bitte max. 2 auswählen"));
    EXPECT_FALSE(answer.value(QStringLiteral("labort")).toBool());
    // Because "schluessel" names nartid, the chosen rows come back as its values: rows 1 and 3
    // give 71 and 73.
    EXPECT_EQ(answer.value(QStringLiteral("gewaehlt")).toList(), (QVariantList{qint64(71), qint64(73)}));
    const QVariantList zeilen = answer.value(QStringLiteral("zeilen")).toList();
    EXPECT_EQ(column(zeilen, "Auswahl"), (QStringList{"false", "true", "false", "true"}));
    EXPECT_EQ(column(zeilen, "nartid"), (QStringList{"70", "71", "72", "73"})) << "hidden columns come back untouched";
}

TEST_P(AuswahlSubsystem, CancelLeavesTheRowsAsHanded) {
    QVariantList rows = artikel();
    // toMap() returns a copy, so the changed row has to be written back into the list.
    QVariantMap first = rows[0].toMap();
    first[QStringLiteral("Auswahl")] = true;
    rows[0] = first;
    test::whenModalOpens([&](QWidget* dialog) {
        tickRow(dialog, 1);
        test::click(dialog, "abbrechen");
    });
    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(QStringLiteral("auswahl"), {{QStringLiteral("zeilen"), rows}}, answer));
    EXPECT_TRUE(answer.value(QStringLiteral("labort")).toBool());
    EXPECT_TRUE(answer.value(QStringLiteral("abbruch")).toBool());
    EXPECT_TRUE(answer.value(QStringLiteral("gewaehlt")).toList().isEmpty());
    // Row 0 came in ticked and row 1 was ticked in the dialog. After the cancel the first tick is
    // still there, the second is gone, and "gewaehlt" is empty in spite of the tick that was
    // handed in.
    EXPECT_EQ(answer.value(QStringLiteral("zeilen")).toList(), rows);
}

TEST_P(AuswahlSubsystem, SecondListHandsBackTheUsersOrderAndIndexes) {
    const QVariantMap args{{QStringLiteral("spalten"), QStringList{QStringLiteral("ArtikelNr")}},
                           {QStringLiteral("zeilen"), artikel()}};
    bool ohneHakenOffen = false;
    test::whenModalOpens([&](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>(QStringLiteral("grid"));
        test::click(dialog, "ok");
        ohneHakenOffen = dialog->isVisible();
        QHeaderView* header = grid->horizontalHeader();
        // A click just inside the header of column 1 sorts by article number, which brings A050
        // from index 3 to the top.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        tickRow(dialog, 0);  // A050 once sorted
        test::click(dialog, "ok");
    });
    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(QStringLiteral("auswahl2"), args, answer));
    EXPECT_TRUE(ohneHakenOffen);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Bitte wählen Sie etwas aus"));
    const QVariantList zeilen = answer.value(QStringLiteral("zeilen")).toList();
    EXPECT_EQ(column(zeilen, "ArtikelNr"), (QStringList{"A050", "A100", "B300", "C200"}));
    EXPECT_EQ(column(zeilen, "Auswahl"), (QStringList{"true", "false", "false", "false"}));
    // No "schluessel" was given, so the choice is told by index. It counts in the list as handed
    // over, hence 3 for A050, although that row is now first in "zeilen".
    EXPECT_EQ(answer.value(QStringLiteral("gewaehlt")).toList(), QVariantList{3}) << "index in the handed rows";
}

TEST_P(AuswahlSubsystem, WithoutTenantNothingIsShown) {
    // The rows are valid, so the missing database alone makes the call fail. No steps are set up
    // for a dialog, since none may open, and the answer stays empty.
    frame::appContext().tenant.database = nullptr;
    QVariantMap answer;
    EXPECT_FALSE(nav::runSubsystem(QStringLiteral("auswahl3"), {{QStringLiteral("zeilen"), artikel()}}, answer));
    EXPECT_TRUE(answer.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuswahlSubsystem, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
