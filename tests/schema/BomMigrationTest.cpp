// The second quantity of bill-of-material lines.
#include "tests/schema/AreaMigrationFixture.h"

#include <vector>

namespace mivo::test {
namespace {

class BomMigrationTest : public AreaMigrationTest {};

TEST_P(BomMigrationTest, SecondQuantityIsOneForTopLinesAndTheParentQuantityForSubLines) {
    createTable(QStringLiteral("stueckliste"));
    struct Case {
        qint64 id;
        qint64 parent;
        double quantity;
        double preset;
        double expected;
    };
    const std::vector<Case> cases = {
        {1, 0, 4, 0, 1},
        {2, -1, 3, 0, 1},
        {3, 1, 2, 0, 4},    // parent line 1 has quantity 4
        {4, 3, 5, 0, 2},    // grand-child: its own parent's quantity
        {5, 77, 6, 0.5, 0.5},  // parent missing: left as it is
    };
    for (const Case& c : cases)
        insert(QStringLiteral("stueckliste"),
               {{"stu_nid", c.id}, {"stu_nstuid2", c.parent}, {"stu_nmenge", c.quantity}, {"stu_nmenge2", c.preset}});

    run(QStringLiteral("stueckliste"), QStringLiteral("stueckliste_fill_stu_nmenge2"));

    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("stueckliste"), QStringLiteral("stu_nmenge2"), QStringLiteral("stu_nid"), c.id).toDouble(),
                         c.expected)
            << "line " << c.id;
}

INSTANTIATE_TEST_SUITE_P(Engines, BomMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
