/*
 * Drives one header-click function twice over a three-row grid, rerun for each database engine,
 * and checks the tick column and the row position after each click.
 */
#include "sales/documents/editor/Planmarken.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {
namespace {

class Planmarken : public BelegTenant {};

// One ticked row: the click unticks all; the next click ticks all; the grid stands on its first row.
TEST_P(Planmarken, HeaderClickTicksOrUnticksEveryRow) {
    auto ses = session();
    db::Cursor& grid = ses->createCursor(s("curplanung3"), {{s("text"), db::FieldType::Character, 20},
                                                            {s("planen"), db::FieldType::Logical}});
    // The ticks start mixed, and a single ticked row is enough to make the first click clear
    // instead of fill.
    for (bool planen : {false, true, false}) {
        grid.append();
        grid.setValue(s("text"), db::Value(s("Schritt")));
        grid.setValue(s("planen"), db::Value(planen));
    }
    const auto marken = [&] {
        // Column 1 is `planen`, the second field passed to createCursor.
        std::vector<bool> m;
        for (int r = 0; r < grid.rowCount(); ++r)
            m.push_back(grid.value(r, 1).toBool());
        return m;
    };
    sales::headerclick(grid);
    EXPECT_EQ(marken(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(grid.position(), 0);
    // Moves off the first row so the last position check tells a reset from a position that never
    // changed.
    grid.go(2);
    sales::headerclick(grid);
    EXPECT_EQ(marken(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(grid.position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Planmarken, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
