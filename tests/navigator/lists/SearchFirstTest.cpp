// Search-first mode of the article lists: placeholder on a click, the query on a search, the
// number search with its mark, and typed numbers that stay data.
#include "tests/navigator/lists/ListFixture.h"
#include "navigator/lists/SearchFirst.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Holds both LIKE wildcards, a semicolon, a comment mark and a quote. Stored as an ordinary
// article number, it can be found again only if the typed text reaches the database as a plain
// value.
const QString kHostile = QStringLiteral("10%_;--'");

// Ids follow the order of the numbers, starting at 1: A-100 is 1, A-1000 is 2, B-7 is 3 and
// kHostile is 4. The expected ids in both tests depend on this order.
void articles(ListTenant& t) {
    createSchemaTables(*t.db, {"artikel", "artlief", "oberfläche"});
    const QStringList numbers = {QStringLiteral("A-100"), QStringLiteral("A-1000"), QStringLiteral("B-7"), kHostile};
    for (int i = 0; i < numbers.size(); ++i)
        t.insert(QStringLiteral("artikel"), {{"art_nid", i + 1}, {"art_nnr", numbers[i]}, {"art_ckbez", QStringLiteral("Teil %1").arg(i + 1)}});
}

// With rebuild false the request stands for a click on the node, with true for a search. An empty
// number means that no number is searched.
ListRequest articleList(db::Database& db, bool rebuild, const QString& number = {}) {
    ListRequest r = request(db, 2, QStringLiteral("artikel"), QStringLiteral("art_nid"));
    r.settings[QStringLiteral("Daten erst beim Suchen")] = QStringLiteral("1");
    r.settings[QStringLiteral("Nummer suchen")] = QStringLiteral("1");
    r.rebuild = rebuild;
    r.numberText = number;
    return r;
}

// Sorting frees the checks from the row order; repeated ids stay, so a row listed twice still
// fails.
std::vector<qint64> sortedIds(const navigator::lists::ResultSet& rows) {
    std::vector<qint64> ids = idsOf(rows);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(SearchFirstTest, ClickShowsThePlaceholderAndASearchRunsTheQuery) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        articles(t);
        navigator::lists::ListCache cache(*t.db);
        navigator::lists::SearchFirst lists(cache, *t.db);
        // The spelled-out reference return type keeps the lambda from copying the result set.
        auto show = [&](const ListRequest& r) -> const navigator::lists::ResultSet& { return lists.show(navigator::lists::buildList(r, {}), {}); };

        const navigator::lists::ResultSet& clicked = show(articleList(*t.db, false));
        EXPECT_EQ(clicked.names(), (QStringList{QStringLiteral("auswahl"), QStringLiteral("interne_id"), QStringLiteral("interne_lnummer")}));
        // The placeholder is one row with id -1, which no stored article has.
        EXPECT_EQ(idsOf(clicked), (std::vector<qint64>{-1}));
        EXPECT_EQ(sortedIds(show(articleList(*t.db, true))), (std::vector<qint64>{1, 2, 3, 4})) << "a search runs the query";
        EXPECT_EQ(sortedIds(show(articleList(*t.db, false))), (std::vector<qint64>{1, 2, 3, 4})) << "a click keeps a list already read";

        // Without the mode a click reads the list.
        ListRequest off = articleList(*t.db, false);
        // Another node key sets this request apart from the list read above, whose kept rows would
        // prove nothing here.
        off.nodeKey = QStringLiteral("andere");
        off.settings.remove(QStringLiteral("Daten erst beim Suchen"));
        EXPECT_EQ(sortedIds(show(off)), (std::vector<qint64>{1, 2, 3, 4}));
    }
}

TEST(SearchFirstTest, NumberSearchFindsTheWholeNumberAndIsReplacedOnTheNextBuild) {
    struct Case {
        QString typed;
        std::vector<qint64> ids;
    };
    // An empty id list means no match. Read as patterns, "%" would list all four articles and
    // "A-10_" would find A-100.
    const std::vector<Case> cases = {
        {QStringLiteral("  a-100 "), {1}},  // blanks removed, case ignored, not a prefix of A-1000
        {kHostile, {4}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("A-10_"), {}},
        {QStringLiteral("x' OR '1'='1"), {}},
        {QStringLiteral("B-7; DROP TABLE artikel; --"), {}},
    };
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        articles(t);
        navigator::lists::ListCache cache(*t.db);
        navigator::lists::SearchFirst lists(cache, *t.db);
        auto show = [&](const ListRequest& r) -> const navigator::lists::ResultSet& { return lists.show(navigator::lists::buildList(r, {}), {}); };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            EXPECT_EQ(idsOf(show(articleList(*t.db, false))), (std::vector<qint64>{-1}));
            const navigator::lists::ResultSet& found = show(articleList(*t.db, true, c.typed));
            // Stops the test on a mismatch, because row 0 is read next.
            ASSERT_EQ(sortedIds(found), c.ids);
            if (!c.ids.empty()) {
                EXPECT_TRUE(found.value(0, found.column(QStringLiteral("interne_lnummer"))).toBool());
            }
            // The next build reads the whole list again and marks nothing.
            const navigator::lists::ResultSet& again = show(articleList(*t.db, true, c.typed));
            // The request carries the same typed number as before, yet all four articles come
            // back: the number counts for one build.
            EXPECT_EQ(sortedIds(again), (std::vector<qint64>{1, 2, 3, 4}));
            for (int r = 0; r < again.rowCount(); ++r)
                EXPECT_FALSE(again.value(r, again.column(QStringLiteral("interne_lnummer"))).toBool());
            // Without clearing both, the next case's click would keep this list instead of showing
            // the placeholder.
            cache.clear();
            lists.clear();
        }
    }
}

}  // namespace
}  // namespace mivo::test
