// Fills of new article and unit fields.
#include "tests/schema/AreaMigrationFixture.h"

#include <vector>

namespace mivo::test {
namespace {

class ArticlesMigrationTest : public AreaMigrationTest {
protected:
    void SetUp() override {
        AreaMigrationTest::SetUp();
        createTable(QStringLiteral("artikel"));
        createTable(QStringLiteral("mengeneinheit"));
    }

    QVariant article(qint64 id, const char* field) {
        return valueOf(QStringLiteral("artikel"), QString::fromUtf8(field), QStringLiteral("art_nid"), id);
    }
};

TEST_P(ArticlesMigrationTest, WeightKindFollowsTheUnitKindAndSheetsAlwaysGetFour) {
    for (const auto& [unit, kind] : std::vector<std::pair<qint64, int>>{{1, 4}, {2, 3}, {3, 1}, {4, 5}})
        insert(QStringLiteral("mengeneinheit"), {{"ein_nid", unit}, {"ein_ntyp", kind}});
    struct Case {
        qint64 id;
        qint64 unit;
        bool sheet;
        int expected;
    };
    const std::vector<Case> cases = {
        {1, 1, false, 1},  // piece
        {2, 2, false, 3},  // kilogram
        {3, 3, false, 2},  // running metre
        {4, 4, false, 1},  // any other kind
        {5, 99, false, 1}, // unit missing
        {6, 2, true, 4},   // sheet
    };
    for (const Case& c : cases)
        insert(QStringLiteral("artikel"), {{"art_nid", c.id}, {"art_neinid", c.unit}, {"art_lform", c.sheet}});

    run(QStringLiteral("artikel"), QStringLiteral("artikel_fill_art_ngewart"));

    for (const Case& c : cases)
        EXPECT_EQ(article(c.id, "art_ngewart").toInt(), c.expected) << "article " << c.id;
}

TEST_P(ArticlesMigrationTest, PurchaseAndProductionFlagsFollowTheKind) {
    insert(QStringLiteral("artikel"), {{"art_nid", 1}, {"art_nfert", 0}});
    insert(QStringLiteral("artikel"), {{"art_nid", 2}, {"art_nfert", 2}});

    run(QStringLiteral("artikel"), QStringLiteral("artikel_fill_art_lbestell"));
    run(QStringLiteral("artikel"), QStringLiteral("artikel_fill_art_lprod"));

    EXPECT_TRUE(article(1, "art_lbestell").toBool());
    EXPECT_FALSE(article(1, "art_lprod").toBool());
    EXPECT_FALSE(article(2, "art_lbestell").toBool());
    EXPECT_TRUE(article(2, "art_lprod").toBool());
}

TEST_P(ArticlesMigrationTest, OrderBacklogIsTheOpenQuantityOfOpenOrders) {
    createTable(QStringLiteral("auftrag"));
    createTable(QStringLiteral("auftragdetail"));
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_nstatus", 11}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_nstatus", 11}, {"auf_lber", true}});  // done
    insert(QStringLiteral("auftrag"), {{"auf_nid", 3}, {"auf_nstatus", 10}});                     // offer
    insert(QStringLiteral("artikel"), {{"art_nid", 1}});
    insert(QStringLiteral("artikel"), {{"art_nid", 2}, {"art_naufbest", 9}});
    struct Pos {
        qint64 document;
        double quantity;
        double delivered;
    };
    qint64 id = 0;
    for (const Pos& p : std::vector<Pos>{{1, 10, 4}, {1, 3, 5}, {2, 7, 0}, {3, 8, 0}, {1, 2.5, 0}})
        insert(QStringLiteral("auftragdetail"), {{"adt_nid", ++id}, {"adt_naufid", p.document}, {"adt_nartid2", 1},
                                                 {"adt_nmenge", p.quantity}, {"adt_ngeliefert", p.delivered}});

    run(QStringLiteral("artikel"), QStringLiteral("artikel_fill_art_naufbest"));

    EXPECT_DOUBLE_EQ(article(1, "art_naufbest").toDouble(), 8.5);  // 6 + 2.5; over-delivery is no negative backlog
    EXPECT_DOUBLE_EQ(article(2, "art_naufbest").toDouble(), 0.0);
}

TEST_P(ArticlesMigrationTest, UnitsGetPackingOneAndPieceUnitsTheInternationalCode) {
    struct Case {
        const char* name;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"St.", "H87"}, {"Stk.", "H87"}, {"Stck", "H87"}, {"Stück", "H87"}, {"Stückgut", "H87"},
        {"Std.", ""}, {"kg", ""}, {"stk.", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("mengeneinheit"), {{"ein_nid", qint64(i + 1)}, {"ein_cbez", cases[i].name}});

    run(QStringLiteral("mengeneinheit"), QStringLiteral("mengeneinheit_fill_ein_cunece"));
    run(QStringLiteral("mengeneinheit"), QStringLiteral("mengeneinheit_fill_ein_nvpe"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(valueOf(QStringLiteral("mengeneinheit"), QStringLiteral("ein_cunece"), QStringLiteral("ein_nid"), qint64(i + 1)).toString(),
                  QString::fromUtf8(cases[i].code));
        EXPECT_EQ(valueOf(QStringLiteral("mengeneinheit"), QStringLiteral("ein_nvpe"), QStringLiteral("ein_nid"), qint64(i + 1)).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArticlesMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
