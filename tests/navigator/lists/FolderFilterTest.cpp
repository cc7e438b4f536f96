/*
 * Runs the folder filter of the lists on a small tenant, once per engine, and compares the entry
 * ids that come out. SetUp fills the tenant; list() turns one combination of marked folders into a
 * request, reads the folder tree and runs the list. It then reads the same entries through a query
 * limited to given ids, so each case that yields a list checks both forms of the filter.
 */
#include "tests/navigator/lists/ListFixture.h"
#include "navigator/lists/ListError.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::FolderChoice;

// Addresses 1..5; folders of type 1: A (10) {1,2}, B (20) {2,3} and 4 filed under another
// entry type, E (60) with C (30) {4} below it, "ohne Zuordnung" (40), D (50) standing for B;
// 5 is filed only in a folder of another type (70).
class FolderFilterTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        t = std::make_unique<ListTenant>(GetParam());
        for (int id = 1; id <= 5; ++id)
            t->address(id, QStringLiteral("M%1").arg(id), QStringLiteral("F%1").arg(id));
        t->folder(10, 1, QStringLiteral("A"));
        t->folder(20, 1, QStringLiteral("B"));
        t->folder(60, 1, QStringLiteral("E"));
        t->folder(30, 1, QStringLiteral("C"), QStringLiteral("60"));
        t->folder(70, 9, QStringLiteral("X"));
        t->folder(40, 1, QStringLiteral("ohne"), {}, true);
        t->folder(50, 1, QStringLiteral("D"), {}, false, 20);
        t->file(1, 10, 1, 1);
        t->file(2, 10, 2, 1);
        t->file(3, 20, 2, 1);
        t->file(4, 20, 3, 1);
        t->file(5, 10, 2, 1);  // filed twice in A: counts once for "and"
        t->file(6, 30, 4, 1);
        t->file(7, 70, 5, 9);
        t->file(8, 20, 4, 9);  // another entry type in B
    }
    // The last marked folder also becomes the request's folderId, so choice.marked must not be
    // empty and its order counts: {10, 20} opens B, {20, 10} opens A.
    std::vector<qint64> list(FolderChoice choice, bool sameTypeOnly = true) {
        navigator::lists::ListRequest r = request(*t->db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        r.folderId = choice.marked.back();
        r.folders = choice;
        if (!sameTypeOnly)
            r.settings.insert(QStringLiteral("Status bei Kategorien berücksichtigen"), QStringLiteral("1"));
        const navigator::lists::FolderSet folders = navigator::lists::FolderSet::read(*t->db);
        std::vector<qint64> ids = idsOf(runList(r, folders));
        // Sorted because the cases state which entries are listed, not in what order.
        std::sort(ids.begin(), ids.end());
        // Reading entries by id uses the correlated form of the filter: the same entries.
        const navigator::lists::BuiltList built = navigator::lists::buildList(r, folders);
        // All five addresses are offered, so whatever is missing from the second result was taken
        // out by the filter alone.
        const std::vector<qint64> all{1, 2, 3, 4, 5};
        navigator::lists::ResultSet byId(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
        byId.setRows(navigator::lists::ResultSet::fetch(*t->db, built.query->render(&all), built.query->resultKinds()));
        std::vector<qint64> again = idsOf(byId);
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, ids);
        return ids;
    }
    std::unique_ptr<ListTenant> t;
};

TEST_P(FolderFilterTest, CombinationsOfMarkedFolders) {
    struct Case {
        const char* what;
        FolderChoice choice;
        std::vector<qint64> expected;
    };
    // Address 4 is in B only through filing 8, which has another entry type. B alone leaves it
    // out, while "or" and "not" over two folders list it. For "not", B holds 2, 3 and 4, A takes
    // out 2, and 3 and 4 remain.
    const std::vector<Case> cases = {
        {"one folder lists its sub-folders", {{60}, {}, 0}, {4}},
        {"one folder counts its entry type only", {{20}, {}, 0}, {2, 3}},
        {"or", {{10, 20}, {}, 1}, {1, 2, 3, 4}},
        {"and", {{20, 10}, {}, 3}, {2}},
        {"not with B marked last", {{10, 20}, {10}, 2}, {3, 4}},
        {"only exclusions", {{10}, {10}, 0}, {3, 4, 5}},
        {"without filing", {{40}, {}, 0}, {5}},
        {"a folder standing for another", {{50}, {}, 0}, {2, 3}},
        {"and with an excluded folder is empty", {{10, 20}, {10}, 3}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.choice), c.expected) << c.what;
    EXPECT_EQ(list({{20}, {}, 0}, false), (std::vector<qint64>{2, 3, 4})) << "switch at 1 counts every entry type";
}

TEST_P(FolderFilterTest, AFolderThatIsGoneGivesNoList) {
    try {
        // The exception has to leave list() itself; a normal return, even with an empty list, runs
        // into FAIL.
        list({{99}, {}, 0});
        FAIL() << "listed without the folder";
    } catch (const navigator::lists::ListError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Ordner 99"))) << e.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FolderFilterTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
