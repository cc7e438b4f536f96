// Links made when the cutting-parameter link table is created.
#include "tests/schema/AreaMigrationFixture.h"

namespace mivo::test {
namespace {

// Runs the step that fills the link table artschneid from the parameter rows in martikel and also
// writes article names back into them. The test sets up four parameter rows, each a different
// case, and one link that exists beforehand, runs the step once, then counts links and reads the
// names. The area fixture supplies the database and the helpers.
class LaserMigrationTest : public AreaMigrationTest {};

TEST_P(LaserMigrationTest, EveryLiveParameterRowIsLinkedOnceAndNamedAfterItsArticle) {
    createTable(QStringLiteral("martikel"));
    createTable(QStringLiteral("artschneid"));
    createStandIn(QStringLiteral("artikel"), QStringLiteral("art_nid"), {QStringLiteral("art_ckbez TEXT")});
    insert(QStringLiteral("artikel"), {{"art_nid", 100}, {"art_ckbez", "Laserteil A"}});
    insert(QStringLiteral("artikel"), {{"art_nid", 101}, {"art_ckbez", "Laserteil B"}});
    insert(QStringLiteral("martikel"), {{"ma2_nid", 1}, {"ma2_nartid", 100}, {"ma2_nmasid", 7}});
    insert(QStringLiteral("martikel"), {{"ma2_nid", 2}, {"ma2_nartid", 555}, {"ma2_nmasid", 7}});  // article missing
    insert(QStringLiteral("martikel"), {{"ma2_nid", 3}, {"ma2_nartid", 101}, {"ma2_nmasid", 8}});  // already linked
    insert(QStringLiteral("martikel"), {{"ma2_nid", 4}, {"ma2_nartid", 101}, {"ma2_nmasid", 9}});
    markDeleted(QStringLiteral("martikel"), QStringLiteral("ma2_nid"), 4);
    insert(QStringLiteral("artschneid"), {{"asc_nid", 50}, {"asc_nartid", 101}, {"asc_nma2id", 3}});

    run(QStringLiteral("artschneid"), QStringLiteral("artschneid_from_martikel"));

    // Counts a link only if it also carries the article of its parameter row, which the subquery
    // reads back from martikel. The id is bound twice, once for each placeholder.
    const auto links = [&](qint64 param) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"artschneid\" WHERE \"asc_nma2id\" = ? AND \"asc_nartid\" = "
                                          "(SELECT \"ma2_nartid\" FROM \"martikel\" WHERE \"ma2_nid\" = ?)"),
                           {param, param})
            .toInt();
    };
    EXPECT_EQ(links(1), 1);
    // The article 555 does not exist, but the row is live and still gets its link; only its name
    // stays empty.
    EXPECT_EQ(links(2), 1);
    EXPECT_EQ(links(3), 1);
    EXPECT_EQ(links(4), 0);
    // The link 50 from before and new ones for rows 1 and 2 make three. A second link for row 3 or
    // one for the deleted row 4 would raise the count.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"artschneid\"")).toInt(), 3);
    // New links need a key of their own, not 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"artschneid\" WHERE \"asc_nid\" = 0")).toInt(), 0);

    EXPECT_EQ(valueOf(QStringLiteral("martikel"), QStringLiteral("ma2_cbez"), QStringLiteral("ma2_nid"), 1).toString(),
              QStringLiteral("Laserteil A"));
    EXPECT_EQ(valueOf(QStringLiteral("martikel"), QStringLiteral("ma2_cbez"), QStringLiteral("ma2_nid"), 2).toString(),
              QStringLiteral(""));
    EXPECT_EQ(valueOf(QStringLiteral("martikel"), QStringLiteral("ma2_cbez"), QStringLiteral("ma2_nid"), 3).toString(),
              QStringLiteral("Laserteil B"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LaserMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
