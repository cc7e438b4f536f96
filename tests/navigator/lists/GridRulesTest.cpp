/*
 * Pins down the rules behind actions in a grid and on the planning board, and the writes that
 * follow from them. The plain tests call functions that work on values alone: sort strings,
 * renumbering, ticks, drop positions. The GridWrites tests run on each engine, hand computed rows
 * or a drop to the write functions and read the tables back. Those functions answer with a text:
 * empty means written, anything else is the reason for the refusal.
 */
#include "navigator/lists/BoardDrop.h"
#include "navigator/lists/GridRules.h"
#include "navigator/lists/ManualOrder.h"

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

TEST(GridRulesTest, HeaderClickSortString) {
    const QString nameAsc = QStringLiteral("ADR_CNAME,ADR_CNAME,ASCENDING");
    const QString nameDesc = QStringLiteral("ADR_CNAME,ADR_CNAME,DESCENDING");
    const QString ortAsc = QStringLiteral("ADR_CORT,ADR_CORT,ASCENDING");
    const QString plzAsc = QStringLiteral("ADR_CPLZ,ADR_CPLZ,ASCENDING");
    struct Case {
        const char* what;
        QString before;
        const char* column;
        bool shift;
        QString after;
    };
    // A sort string is a list of keys joined by ';', each made of the column, the column cut to
    // ten characters and the direction, in upper case. The first key sorts first, so turning a key
    // must leave it at its position.
    const std::vector<Case> cases = {
        {"a first click sorts ascending", {}, "adr_cname", false, nameAsc},
        {"a second click turns the direction", nameAsc, "adr_cname", false, nameDesc},
        {"and back", nameDesc, "adr_cname", false, nameAsc},
        {"another column without Shift becomes the only key", nameAsc, "adr_cort", false, ortAsc},
        {"Shift appends a second key", nameAsc, "adr_cort", true, nameAsc + u';' + ortAsc},
        {"Shift appends a third key", nameAsc + u';' + ortAsc, "adr_cplz", true, nameAsc + u';' + ortAsc + u';' + plzAsc},
        {"a key of three turns in place, the others stay", nameAsc + u';' + ortAsc + u';' + plzAsc, "adr_cort", false,
         nameAsc + u';' + QStringLiteral("ADR_CORT,ADR_CORT,DESCENDING") + u';' + plzAsc},
        {"Shift on a key already in the sort turns it, never doubles it", nameAsc + u';' + ortAsc, "adr_cname", true,
         nameDesc + u';' + ortAsc},
        {"a lower-case item is found and turned", QStringLiteral("sortierung,sortierung,ascending"), "sortierung", false,
         QStringLiteral("SORTIERUNG,SORTIERUNG,DESCENDING")},
        {"long names keep ten characters in the middle part", {}, "interne_datum_lang", false,
         QStringLiteral("INTERNE_DATUM_LANG,INTERNE_DA,ASCENDING")},
    };
    // headerSort returns an optional; a refusal becomes "<refused>", which matches no expected
    // string and so shows up in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(headerSort(c.before, QString::fromLatin1(c.column), c.shift, false).value_or(QStringLiteral("<refused>")), c.after)
            << c.what;
    // The last argument marks the column as such a long text. The answer is then no value at all,
    // which a caller can tell from an empty sort string.
    EXPECT_FALSE(headerSort(nameAsc, QStringLiteral("adr_mbem"), false, true)) << "a text longer than 120 characters";
}

TEST(GridRulesTest, ManualOrderAndItsSort) {
    using Rows = std::vector<std::pair<qint64, int>>;
    struct Case {
        const char* what;
        Rows rows;
        qint64 remembered, clicked;
        Rows changed;
    };
    // The remembered row goes directly before the clicked one, and the existing numbers are dealt
    // out again in the new order; only rows whose number changes are returned. Moving 1 onto 3 in
    // 1, 2, 3, 4 gives the order 2, 1, 3, 4, so just 2 and 1 change. Equal numbers are raised
    // until they differ: three zeros in the order 3, 1, 2 become 0, 1, 2, and row 3 keeps its 0.
    const std::vector<Case> cases = {
        {"the last row before the first", {{1, 1}, {2, 2}, {3, 3}}, 3, 1, {{3, 1}, {1, 2}, {2, 3}}},
        {"a row moved down takes the clicked place", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 1, 3, {{2, 1}, {1, 2}}},
        {"gaps in the numbers stay", {{1, 10}, {2, 20}, {3, 30}}, 3, 2, {{3, 20}, {2, 30}}},
        {"rows all at 0 still come out in the chosen order", {{1, 0}, {2, 0}, {3, 0}}, 3, 1, {{1, 1}, {2, 2}}},
        {"the same row twice changes nothing", {{1, 1}, {2, 2}}, 2, 2, {}},
        {"a row no longer listed changes nothing", {{1, 1}, {2, 2}}, 9, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manualOrder(c.rows, c.remembered, c.clicked), c.changed) << c.what;
    // This is the lower-case item that a header click must still find and turn, as in the header
    // cases.
    EXPECT_EQ(manualOrderSort(), QStringLiteral("sortierung,sortierung,ascending"));
}

TEST(GridRulesTest, TickAllHeightShareAndDropAcceptance) {
    // The last argument is the index of the id column. tickAll takes and returns row indexes, not
    // entry ids.
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("interne_id")}, {ColumnKind::Logical, ColumnKind::Integer}, 1);
    rows.setRows({{false, 1}, {false, 2}, {false, 2}});  // the entry 2 in two rows
    EXPECT_EQ(tickAll(rows, {}), (std::vector<int>{0, 1, 2})) << "none ticked";
    EXPECT_EQ(tickAll(rows, {1}), (std::vector<int>{0, 1, 2})) << "some ticked";
    // Rows 0 and 1 cover both entries 1 and 2, yet row 2 is still unticked, so the click ticks
    // everything instead of clearing it.
    EXPECT_EQ(tickAll(rows, {0, 1}), (std::vector<int>{0, 1, 2})) << "one row of an entry is not the entry's rows";
    EXPECT_EQ(tickAll(rows, {0, 1, 2}), std::vector<int>{}) << "all ticked: all unticked";

    // The share has three decimals and a point: 500 of 800 is 62.500. A total of 0 gives the fixed
    // half instead of a division by zero.
    EXPECT_EQ(heightPercentText(500, 800), QStringLiteral("62.500"));
    EXPECT_EQ(heightPercentText(1, 3), QStringLiteral("33.333"));
    EXPECT_EQ(heightPercentText(10, 0), QStringLiteral("50.000")) << "no area yet";

    struct Drop {
        int type;
        QStringList files;
        bool accepted;
    };
    // Only the first file decides, its extension in either case: A.VCF before b.txt is accepted,
    // the reverse order is not. A file merely named "vcf" has no extension and is refused, as is
    // an empty drop.
    const std::vector<Drop> drops = {
        {1, {QStringLiteral("/tmp/a.vcf")}, true},
        {1, {QStringLiteral("/tmp/A.VCF"), QStringLiteral("/tmp/b.txt")}, true},
        {1, {QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/a.vcf")}, false},
        {1, {QStringLiteral("/tmp/vcf")}, false},
        {1, {}, false},
        {9, {QStringLiteral("/tmp/a.vcf")}, false},
    };
    for (const Drop& d : drops)
        EXPECT_EQ(acceptsFileDrop(d.type, d.files), d.accepted) << d.type << " " << d.files.join(u',').toStdString();
}

TEST(GridRulesTest, PlanningBoardCellUnderTheDropIsWhereTheBoardDrawsIt) {
    const QDate first(2024, 3, 4);
    // One worker per board row, in this order; the ids differ from the row numbers so that a
    // mix-up of the two shows.
    const std::vector<qint64> workers{11, 12, 13, 14, 15};
    const int cw = 40;
    struct Case {
        const char* what;
        QPoint drop;
        int scrolled;
        QDate day;
        qint64 worker;
    };
    // Drop points are built with boardDayX and boardRowY, so boardCell has to be their inverse.
    // Days count from 0, rows from 1. With three rows scrolled away, a drop in row 1 means index 0
    // + 3, worker 14. Day and worker are found independently: the name column gives no date but
    // still worker 11, and the header gives worker 0 but still a day.
    const std::vector<Case> cases = {
        {"third day of the second row", {boardDayX(2, cw) + 1, boardRowY(2) + 5}, 0, first.addDays(2), 12},
        {"the first day starts at 250 pixels, not 300", {kBoardLeft + 10, boardRowY(1)}, 0, first, 11},
        {"the last pixel of a day column", {boardDayX(1, cw) - 1, boardRowY(1)}, 0, first, 11},
        {"scrolled down three rows: the fourth worker in the first row", {boardDayX(0, cw), boardRowY(1) + 31}, 3, first, 14},
        {"the scroll offset counts rows, not pixels", {boardDayX(0, cw), boardRowY(2)}, 1, first, 13},
        {"the header rows have no worker", {boardDayX(0, cw), kBoardHeaderRow + 3}, 0, first, 0},
        {"below the last worker no worker", {boardDayX(0, cw), boardRowY(6)}, 0, first, 0},
        {"the name column has no day", {kBoardLeft - 1, boardRowY(1)}, 0, QDate(), 11},
        {"right of the seventh week block no day", {boardDayX(kBoardDays, cw), boardRowY(1)}, 0, QDate(), 11},
        {"the last day of the seventh block", {boardDayX(kBoardDays, cw) - 1, boardRowY(1)}, 0, first.addDays(48), 11},
    };
    for (const Case& c : cases) {
        const BoardCell cell = boardCell(c.drop, cw, c.scrolled, first, workers);
        EXPECT_EQ(cell.day, c.day) << c.what;
        EXPECT_EQ(cell.worker, c.worker) << c.what;
    }
    struct Tag {
        const char* text;
        qint64 dayPlan, project;
    };
    // A bare number is a day plan; "0," followed by a number is a project. Negative, half-numeric
    // and empty texts must give 0 for both, so that no drop is tied to a wrong row.
    for (const Tag& t : std::vector<Tag>{{"17", 17, 0}, {"0,4711", 0, 4711}, {"-5", 0, 0}, {"0,x", 0, 0}, {"abc", 0, 0}, {"", 0, 0}})
        EXPECT_TRUE(parseBoardTag(QString::fromLatin1(t.text)).dayPlanId == t.dayPlan && parseBoardTag(QString::fromLatin1(t.text)).orderId == t.project)
            << t.text;
}

class GridWrites : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"tagplan", "planung", "adresse", "histuser", "loeschprotokoll", "ntabelle", "nummern"});
        db->setCatalog(&schema::Registry::instance());
        // The context holds a bare pointer to the connection, so the connection has to live as
        // long as the context is in use.
        context.context().tenant.database = db.get();
        context.context().user.nuserlogin = 7;
    }
    // Table and column names are put into the SQL text as they are, so pass fixed names only. The
    // values come in key order: {2, 3, 1} means row 1 has 2, row 2 has 3 and row 3 has 1.
    std::vector<int> sortOf(const QString& table, const QString& key, const QString& sort) {
        QSqlQuery q = db->exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(sort, table, key));
        std::vector<int> values;
        while (q.next())
            values.push_back(q.value(0).toInt());
        return values;
    }
    // Order matters here: members are destroyed from the last to the first, so the context goes
    // before the connection it points to, and the connection before its scratch database.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
};

TEST_P(GridWrites, ManualOrderIsWrittenIntoDayPlansAndWeekPlanning) {
    // Day plans start out numbered 1 to 3, week planning rows all at 0, so both the dealing out
    // and the raising of equal numbers reach the database.
    for (int id = 1; id <= 3; ++id) {
        db->exec(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_nsort) VALUES (?, ?)"), {id, id});
        db->exec(QStringLiteral("INSERT INTO planung (pla_nid, pla_nsort) VALUES (?, ?)"), {id, 0});
    }
    // Day plans: row 3 put before row 1.
    const auto dayRows = manualOrder({{1, 1}, {2, 2}, {3, 3}}, 3, 1);
    // The list type picks the table: 41 writes tag_nsort in tagplan, 40 writes pla_nsort in
    // planung.
    EXPECT_EQ(writeManualOrder(*db, 41, dayRows, 7), QString());
    EXPECT_EQ(sortOf(QStringLiteral("tagplan"), QStringLiteral("tag_nid"), QStringLiteral("tag_nsort")), (std::vector<int>{2, 3, 1}));
    // Week planning, all rows new (0): row 2 before row 1.
    const auto weekRows = manualOrder({{1, 0}, {2, 0}, {3, 0}}, 2, 1);
    EXPECT_EQ(writeManualOrder(*db, 40, weekRows, 7), QString());
    // The order 2, 1, 3 over three zeros becomes 0, 1, 2. Row 2 keeps its 0, row 1 gets 1 and row
    // 3 gets 2, read here in key order.
    EXPECT_EQ(sortOf(QStringLiteral("planung"), QStringLiteral("pla_nid"), QStringLiteral("pla_nsort")), (std::vector<int>{1, 0, 2}));
    // A row deleted meanwhile: nothing written, the reason named.
    db->exec(QStringLiteral("DELETE FROM tagplan WHERE tag_nid = 2"));
    // Row 1 still exists and could take its 5, but the write is all or nothing: rows 1 and 3 keep
    // 2 and 1.
    EXPECT_FALSE(writeManualOrder(*db, 41, {{1, 5}, {2, 6}}, 7).isEmpty());
    EXPECT_EQ(sortOf(QStringLiteral("tagplan"), QStringLiteral("tag_nid"), QStringLiteral("tag_nsort")), (std::vector<int>{2, 1}));
    EXPECT_FALSE(writeManualOrder(*db, 9, {{1, 5}}, 7).isEmpty()) << "a list without manual order";
}

TEST_P(GridWrites, BoardDropMovesADayPlanOrPlansAProject) {
    db->exec(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_dfert, tag_nperid1) VALUES (1, ?, 11)"), {QDate(2024, 3, 4)});
    // The first braces hold the day plan and the project, of which one is 0; the second hold the
    // target day and worker.
    EXPECT_EQ(writeBoardDrop(*db, {1, 0}, {QDate(2024, 3, 6), 12}, 7), QString());
    QSqlQuery moved = db->exec(QStringLiteral("SELECT tag_dfert, tag_nperid1 FROM tagplan WHERE tag_nid = 1"));
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.value(0).toDate(), QDate(2024, 3, 6));
    EXPECT_EQ(moved.value(1).toInt(), 12);
    EXPECT_EQ(writeBoardDrop(*db, {0, 4711}, {QDate(2024, 3, 7), 13}, 7), QString());
    // The new row's key is not known here, so it is read as the row that is not 1; the last next()
    // below proves that the drop made just one.
    QSqlQuery planned = db->exec(QStringLiteral("SELECT tag_dfert, tag_nperid1, tag_nsoll2, tag_naufid FROM tagplan WHERE tag_nid <> 1"));
    ASSERT_TRUE(planned.next());
    EXPECT_EQ(planned.value(0).toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(planned.value(1).toInt(), 13);
    EXPECT_DOUBLE_EQ(planned.value(2).toDouble(), 480.0);
    EXPECT_EQ(planned.value(3).toInt(), 4711);
    EXPECT_FALSE(planned.next());
    // Refused drops write nothing.
    EXPECT_FALSE(writeBoardDrop(*db, {99, 0}, {QDate(2024, 3, 7), 13}, 7).isEmpty()) << "a day plan that is gone";
    // Worker 0 and a null date are what boardCell returns outside the rows and the days, so such a
    // result can be passed on and is refused here.
    EXPECT_FALSE(writeBoardDrop(*db, {1, 0}, {QDate(2024, 3, 8), 0}, 7).isEmpty()) << "dropped beside the worker rows";
    EXPECT_FALSE(writeBoardDrop(*db, {0, 4711}, {QDate(), 13}, 7).isEmpty()) << "dropped on the name column";
    // Two rows and worker 12 are the state after the two accepted drops; the refused ones neither
    // added a row nor moved day plan 1.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tagplan")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT tag_nperid1 FROM tagplan WHERE tag_nid = 1")).toInt(), 12);
}

TEST_P(GridWrites, TwoWorkstationsDroppingTheSameDayPlanLeaveOneWholeMove) {
    db->exec(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_dfert, tag_nperid1) VALUES (1, ?, 11)"), {QDate(2024, 3, 4)});
    // The first workstation has read the plan row and staged its drop when the second one saves its own.
    std::unique_ptr<db::Database> other = scratch->connect();
    other->setCatalog(&schema::Registry::instance());
    // The session works on the second connection and is declared after it, so it is destroyed
    // first.
    db::DataSession first(*other);
    frame::attachStandardHooks(first, 8);
    // Staging reads the row, at this point 4 March and worker 11, and keeps the change in the
    // session; the table is untouched until commitAll.
    ASSERT_EQ(stageBoardDrop(first, {1, 0}, {QDate(2024, 3, 5), 12}), QString());
    EXPECT_EQ(writeBoardDrop(*db, {1, 0}, {QDate(2024, 3, 6), 13}, 7), QString());
    const db::CommitResult late = first.commitAll();
    EXPECT_FALSE(late.ok) << "the later drop of the same row is refused by the commit";
    EXPECT_FALSE(late.error.isEmpty());
    QSqlQuery row = db->exec(QStringLiteral("SELECT tag_dfert, tag_nperid1 FROM tagplan WHERE tag_nid = 1"));
    ASSERT_TRUE(row.next());
    // Every value differs between the two drops: 5 March or worker 12 here would mean that part of
    // the refused drop got through.
    EXPECT_EQ(row.value(0).toDate(), QDate(2024, 3, 6)) << "date and worker of one drop, never mixed";
    EXPECT_EQ(row.value(1).toInt(), 13);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tagplan")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GridWrites, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::lists
