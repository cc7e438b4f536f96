// The absence calendar of type 28: a group's month and a person's year, coloured by the
// program's absence lookup, on both engines; without the lookup the grid stays empty and says so.
#include "tests/navigator/lists/ListFixture.h"

#include "time/Abwesenheit.h"
#include "time/Registration.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/AbsenceGrid.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Schulz is filed before Meier, yet the grid is expected to list Meier first, so the rows must be
// sorted by name and not by filing. Folder 10 stays empty on purpose for the group without
// members.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"arbeitszeit", "arbeitszeitdetails", "zuschlag", "zmodell", "schicht", "feiertag", "ferien",
                               "arbeitszeitist", "istzeit", "kostst", "maschinen"});
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 9}, {"per_cname", QStringLiteral("Außen")}});
    t.folder(9, 8, QStringLiteral("Werkstatt"));
    t.folder(10, 8, QStringLiteral("Leer"));
    t.file(1, 9, 8, 8);
    t.file(2, 9, 7, 8);
    t.file(3, 9, 7, 8);   // filed twice: listed once
    t.file(4, 11, 9, 8);  // another group
    // 14 February 2024 is a Wednesday, so its colour can only come from the holiday entry and not
    // from the weekend.
    t.insert(QStringLiteral("feiertag"), {{"fei_nid", 1}, {"fei_ddate", QDate(2024, 2, 14)}, {"fei_cbez", QStringLiteral("Betriebsfest")}});
    // The entry runs from the 20th to 17:00 on the 21st; both days must be coloured, although the
    // last one is not covered to its end.
    t.insert(QStringLiteral("aufgaben"), {{"auf_nid", 1}, {"auf_ntyp", 2}, {"auf_nuser", 7}, {"auf_ddate", QDate(2024, 2, 20)},
                                         {"auf_tdateend", QDateTime(QDate(2024, 2, 21), QTime(17, 0))}, {"auf_nprio", 1}});
}

// Day columns are padded to two digits: days(29) gives i01 to i29.
QStringList days(int count) {
    QStringList out;
    for (int d = 1; d <= count; ++d)
        out << QStringLiteral("i%1").arg(d, 2, 10, QLatin1Char('0'));
    return out;
}

// The colour field also carries plain numbers, such as the month or the person's id, because those
// cells are read as integers in the same way.
struct Cell {
    int row;
    const char* column;
    qint64 colour;
};

TEST(AbsenceGridTest, GroupMonthAndPersonYearOnEveryEngine) {
    // The colours come from the registered lookup, so it has to be in place before the first grid
    // is built.
    time::registerTimeServices();
    struct Case {
        const char* what;
        qint64 nuser;
        QDate date;
        QStringList columns;
        QStringList names;  // first column of each row (NAME or cmonat)
        std::vector<Cell> cells;
    };
    const qint64 weekend = time::kFarbeWochenende, neutral = time::kFarbeNeutral, holiday = time::kFarbeFeiertag,
                 planned = time::kFarbePlanurlaub;
    const QStringList year = {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
                              QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
                              QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    // A negative nuser selects the group in that folder, a positive one the person. A group's grid
    // has as many day columns as the month, 29 for February 2024. A person's year always has 31,
    // and days a month does not have hold 0: 30 February in row 1, 31 April in row 3. The 29th in
    // row 1 is neutral because 2024 is a leap year. Rows count from 0, so row 11 is December.
    const std::vector<Case> cases = {
        {"a group's February of a leap year", -9, QDate(2024, 2, 10),
         QStringList{QStringLiteral("NAME")} + days(29) + QStringList{QStringLiteral("nmonat"), QStringLiteral("njahr"), QStringLiteral("per_nid")},
         {QStringLiteral("Meier"), QStringLiteral("Schulz")},
         {{0, "i01", neutral}, {0, "i03", weekend}, {0, "i14", holiday}, {0, "i20", planned}, {0, "i21", planned}, {1, "i20", neutral},
          {0, "per_nid", 7}, {0, "nmonat", 2}, {0, "njahr", 2024}}},
        {"a group without members in December", -10, QDate(2024, 12, 24),
         QStringList{QStringLiteral("NAME")} + days(31) + QStringList{QStringLiteral("nmonat"), QStringLiteral("njahr"), QStringLiteral("per_nid")},
         {}, {}},
        {"a person's year", 7, QDate(2024, 12, 24),
         QStringList{QStringLiteral("nmonat"), QStringLiteral("cmonat")} + days(31) + QStringList{QStringLiteral("njahr")}, year,
         {{1, "i14", holiday}, {1, "i20", planned}, {1, "i29", neutral}, {1, "i30", 0}, {1, "i31", 0}, {0, "i06", weekend},
          {11, "nmonat", 12}, {11, "njahr", 2024}, {3, "i31", 0}}},
    };
    // The cases only read, so one filled tenant per engine serves them all.
    for (db::Engine engine : engines()) {
        ListTenant t(engine);
        fill(t);
        for (const Case& c : cases) {
            SCOPED_TRACE(engineName(engine) + ": " + c.what);
            const navigator::lists::AbsenceGrid grid = navigator::lists::absenceGrid(*t.db, c.nuser, c.date);
            EXPECT_TRUE(grid.notice.isEmpty());
            EXPECT_EQ(grid.rows.names().join(u','), c.columns.join(u','));
            QStringList names;
            // The group grid starts with the name, while the person grid has nmonat in front of
            // cmonat; hence column 0 or 1.
            for (int r = 0; r < grid.rows.rowCount(); ++r)
                names << grid.rows.value(r, c.nuser < 0 ? 0 : 1).toString();
            EXPECT_EQ(names, c.names);
            for (const Cell& e : c.cells)
                EXPECT_EQ(grid.rows.value(e.row, grid.rows.column(QString::fromUtf8(e.column))).toLongLong(), e.colour)
                    << e.row << " " << e.column;
        }
    }
}

TEST(AbsenceGridTest, WithoutTheLookupTheGridStaysEmptyAndSaysSo) {
    ListTenant t(db::Engine::SQLite);
    fill(t);
    // The services are shared by the whole program, so both grids are built in the gap between
    // removing and registering them again. Restoring them before the checks leaves the lookup in
    // place for tests that run later.
    time::setZeitDienste({});
    const navigator::lists::AbsenceGrid group = navigator::lists::absenceGrid(*t.db, -9, QDate(2024, 2, 10));
    const navigator::lists::AbsenceGrid person = navigator::lists::absenceGrid(*t.db, 7, QDate(2024, 2, 10));
    time::registerTimeServices();
    // Group and person grids must fail alike: the notice names the missing function and no rows
    // appear, but the columns are still there.
    for (const navigator::lists::AbsenceGrid* g : {&group, &person}) {
        EXPECT_EQ(g->notice, QStringLiteral("Die Funktion „checkurlaub“ ist nicht verfügbar."));
        EXPECT_EQ(g->rows.rowCount(), 0);
        EXPECT_GE(g->rows.column(QStringLiteral("i01")), 0) << "the day headers stay";
    }
    // The sign of nuser does not matter here, only that it is not 0.
    EXPECT_TRUE(navigator::lists::isAbsenceGrid(28, -9) && navigator::lists::isAbsenceGrid(28, 7));
    EXPECT_FALSE(navigator::lists::isAbsenceGrid(28, 0)) << "without a user type 28 is a plain list";
}

}  // namespace
}  // namespace mivo::test
