/*
 * Pins down what a click on another row does to the ticks, which text colour the highlighted row
 * has, and when a row counts as changed. Ticks go in and come out as row indexes, with the result
 * set telling which rows are entries.
 */
#include "navigator/lists/RowChange.h"
#include "navigator/lists/RowColours.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// Rows 0 to 3 have positive ids; row 4 has id -5 and stands for a row that is no entry.
ResultSet fiveRows() {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("interne_id")}, {ColumnKind::Logical, ColumnKind::Integer}, 1);
    rows.setRows({{false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, -5}});
    return rows;
}

TEST(RowChangeTest, TicksByClickKind) {
    const ResultSet rows = fiveRows();
    struct Case {
        const char* what;
        std::vector<int> before;
        RowClick click;
        std::vector<int> after;
    };
    // Rows count from 0 and the result is compared in order, so Shift from anchor 2 up to row 0
    // must still give 0, 1, 2. A plain click on row 3 drops the ticks 0 and 1, while one on row 4
    // keeps tick 0.
    const std::vector<Case> cases = {
        {"plain click on an unticked row", {0, 1}, {.row = 3}, {3}},
        {"plain click on a ticked row keeps the others", {0, 3}, {.row = 3}, {0, 3}},
        {"Ctrl adds the row", {0}, {.row = 2, .ctrl = true}, {0, 2}},
        {"Shift ticks the range from the anchor", {1}, {.row = 3, .anchor = 1, .shift = true}, {1, 2, 3}},
        {"Shift upwards", {}, {.row = 0, .anchor = 2, .shift = true}, {0, 1, 2}},
        {"the tick column itself changes nothing here", {0, 1}, {.row = 3, .onTickColumn = true}, {0, 1}},
        {"a row that is no entry adds its tick only", {0}, {.row = 4}, {0, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ticksAfterRowChange(rows, c.before, c.click), c.after) << c.what;
}

TEST(RowChangeTest, HighlightKeepsTheRowsColourAndSameRowIsSkipped) {
    // No id column is needed, hence -1; the count in the first column decides: 2, 3 and 1 give
    // three different colours.
    ResultSet purchase({QStringLiteral("intern_anzahl"), QStringLiteral("interne_nprio")},
                       {ColumnKind::Integer, ColumnKind::Number}, -1);
    purchase.setRows({{2, 0}, {3, 0}, {1, 0}});
    EXPECT_EQ(highlightTextColour(purchase, 0), QColor(255, 0, 0)) << "overdue";
    EXPECT_EQ(highlightTextColour(purchase, 1), QColor(255, 128, 64));
    EXPECT_EQ(highlightTextColour(purchase, 2), QColor(Qt::black));
    ResultSet tasks({QStringLiteral("interne_nprio")}, {ColumnKind::Number}, -1);
    tasks.setRows({{255.0}});
    EXPECT_EQ(highlightTextColour(tasks, 0), rgbColour(255));

    // The order matters: the call stores the new id in last, so the second 10 is no change.
    qint64 last = 0;
    EXPECT_TRUE(rowChanged(last, 10));
    EXPECT_FALSE(rowChanged(last, 10));
    EXPECT_TRUE(rowChanged(last, 11));
}

}  // namespace
}  // namespace mivo::navigator::lists
