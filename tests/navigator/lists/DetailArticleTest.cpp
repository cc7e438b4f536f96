/*
 * Checks which articles use a component and which suppliers sell it, through the same refresh call
 * that serves any detail grid. SetUp() fills a scratch database; build() registers the two blocks
 * under test, makes a one-row list for the article, calls refreshgrid2() and clears the registry
 * again. The tests then compare captions, row ids, bold rows and the hidden columns at the end of
 * the result. The block registry is shared by the whole process, so registering and clearing must
 * stay paired around each refresh.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailArticle.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"

#include <gtest/gtest.h>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

// The literals hold umlauts, as in "Preisänderung am", so they are read as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// The article views on both engines: one component used by three owners, priced by three
// suppliers and one that no longer exists.
class ArticleDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"artikel", "stueckliste", "artlief", "adresse"});
        //      id  number   short name      position calculation
        article(5, "S-5", "Schraube", 0, QString(250, u'x'));
        article(10, "B-100", "Gestell", 0);
        // Uses article 5 like the other two owners, but its calculation number is not 0. That
        // marks it as a position calculation and keeps it out of the where-used view.
        article(11, "K-1", "Kalkulation", 77);
        article(12, "A-50", "Rahmen", 0);
        // Article 10 uses the component twice and must still appear once. The expected "12|10"
        // follows the article numbers, A-50 before B-100, and not the ids.
        for (auto [id, owner] : {std::pair{1, 10}, {2, 10}, {3, 11}, {4, 12}})
            db->exec(u("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid) VALUES (?, ?, ?)"), {id, owner, 5});
        db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Bauer'), (2, 'Abel')"));
        //    id  art sup  number main  price  changed     minimum
        price(101, 5, 1, "X-2", false, "2.50", QDate(2024, 3, 1), 10);
        // The one main supplier entry of article 5, and so the one bold row. Abel sorts before
        // Bauer, which puts it first although its id is neither the lowest nor the highest.
        price(102, 5, 2, "Z-1", true, "3.00", QDate(2024, 2, 1), 5);
        price(103, 5, 1, "X-1", false, "2.75", QDate(2023, 12, 1), 1);
        price(104, 5, 9, "Y-1", false, "1.00", QDate(2024, 1, 1), 1);  // the supplier is gone
        // Belongs to article 10 and must not turn up among the prices of article 5.
        price(105, 10, 1, "G-1", true, "9.00", QDate(2024, 1, 1), 1);
    }
    void article(qint64 id, const char* nr, const char* name, qint64 calculation, const QString& longName = {}) {
        db->exec(u("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nadtid, art_cname) VALUES (?, ?, ?, ?, ?)"),
                 {id, u(nr), u(name), calculation, longName});
    }
    // The main flag goes to arl_lkz, which the price view keeps as a hidden column and shows as
    // bold type.
    void price(qint64 id, qint64 art, qint64 supplier, const char* nr, bool main, const char* value, const QDate& changed, int minimum) {
        db->exec(u("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_cartnr, arl_lkz, arl_npreis, arl_dpreis, arl_nmmenge) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, art, supplier, u(nr), main, u(value), changed, minimum});
    }
    std::optional<navigator::lists::DetailGrid> build(int type, qint64 articleId, bool prices = true) {
        // Blocks left by another test would otherwise take part in this refresh.
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerDetailBlock(navigator::lists::whereUsedBlock());
        navigator::lists::registerDetailBlock(navigator::lists::supplierPricesBlock());
        // The single column is also the id column, index 0, so the article id is what the view
        // finds for the current row.
        list = navigator::lists::ResultSet({u("interne_id")}, {K::Integer}, 0);
        list.setRows({{articleId}});
        navigator::lists::DetailRequest r;
        r.typeCode = type;
        // The request holds a pointer, so the list is a member of the fixture and not a local of
        // this method.
        r.list = &list;
        r.row = 0;
        // A fixed day keeps the result independent of the clock.
        r.today = QDate(2024, 5, 15);
        // Every setting answers with the caller's default, so no stored configuration takes part.
        r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
        r.db = db.get();
        r.purchasePrices = prices;
        std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        navigator::lists::clearDetailBlocks();
        return g;
    }
    static QString shown(const navigator::lists::DetailGrid& g, bool captions) {
        QStringList out;
        for (const navigator::lists::DetailColumn& c : g.columns)
            out << (captions ? c.caption : c.name);
        return out.join(u'|');
    }
    // Values are compared as text, and a number loses its trailing zeros there: 3.00 reads "3" and
    // 2.50 reads "2.5".
    static QString cells(const navigator::lists::DetailGrid& g, const char* column) {
        QStringList out;
        const int c = g.rows.column(u(column));
        for (int r = 0; r < g.rows.rowCount(); ++r)
            out << g.rows.value(r, c).toString();
        return out.join(u'|');
    }

    // Members are destroyed in reverse order, so the connection goes before the scratch database
    // it was opened on.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
};

TEST_P(ArticleDetail, ViewsPerType) {
    struct Case {
        const char* name;
        int type;
        qint64 article;
        bool prices;
        const char* captions;  // the shown headers in order
        const char* ids;       // the rows' ids in order
        const char* bold;      // the rows shown in bold
        const char* hidden;    // the hidden tail; nullptr: the grid hides
    };
    // Price 104 is missing from the expected ids because supplier 9 has no address row. An article
    // without prices keeps a shown, empty grid, while an article that nothing uses hides the grid.
    const std::vector<Case> cases = {
        {"supplier prices by supplier, then number; the vanished supplier left out", 2, 5, true,
         "Artikelnr|Lieferant|Mindestbestellmenge|Artikelbezeichnung|EK-Preis|Preisänderung am", "102|103|101", "1|0|0",
         "arl_nid|arl_lkz"},
        {"without the purchase-price right no price and no change date", -2, 5, false,
         "Artikelnr|Lieferant|Mindestbestellmenge|Artikelbezeichnung", "102|103|101", "1|0|0", "arl_nid|arl_lkz"},
        {"an article without supplier prices: an empty grid", 2, 12, true,
         "Artikelnr|Lieferant|Mindestbestellmenge|Artikelbezeichnung|EK-Preis|Preisänderung am", "", "", "arl_nid|arl_lkz"},
        {"each owner once, position calculations left out", 2002, 5, true, "Nr|Stückliste", "12|10", "0|0", "art_nid"},
        {"an article nothing uses", -2002, 10, true, "", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, c.article, c.prices);
        ASSERT_TRUE(g);
        // A null pointer, unlike an empty text, means that a grid comes back but asks to be
        // hidden; its columns are then not looked at.
        if (!c.hidden) {
            EXPECT_FALSE(g->shown) << "nothing uses the article: the grid hides";
            continue;
        }
        ASSERT_TRUE(g->shown);
        EXPECT_EQ(shown(*g, true), u(c.captions));
        QStringList ids, bold;
        for (int r = 0; r < g->rows.rowCount(); ++r) {
            ids << QString::number(g->rows.id(r));
            // The style list may be shorter than the rows; a row without an entry counts as not
            // bold.
            bold << (g->rowStyles.size() > std::size_t(r) && g->rowStyles[std::size_t(r)].bold ? u("1") : u("0"));
        }
        EXPECT_EQ(ids.join(u'|'), u(c.ids));
        EXPECT_EQ(bold.join(u'|'), u(c.bold));
        const QStringList names = g->rows.names();
        EXPECT_EQ(names.mid(names.size() - g->hiddenTail).join(u'|'), u(c.hidden));
        // Shown and hidden columns together must make up the whole result. With the price right
        // the supplier view has 6 + 2 = 8.
        EXPECT_EQ(int(g->columns.size()) + g->hiddenTail, int(names.size()));
    }
}

TEST_P(ArticleDetail, SupplierPriceValues) {
    const std::optional<navigator::lists::DetailGrid> g = build(2, 5);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(cells(*g, "Lieferant"), u("Abel|Bauer|Bauer"));
    EXPECT_EQ(cells(*g, "Artikelnr"), u("Z-1|X-1|X-2"));
    EXPECT_EQ(cells(*g, "Preis"), u("3|2.75|2.5"));
    // Row 2 is price 101. The result's column name has an underscore where the caption has a
    // blank.
    EXPECT_EQ(g->rows.value(2, g->rows.column(u("Preisänderung_am"))).toDate(), QDate(2024, 3, 1));
    // SetUp() gave the article a long name of 250 characters.
    EXPECT_EQ(g->rows.value(0, g->rows.column(u("Artikelbezeichnung"))).toString().size(), 200) << "the long name cut";
    EXPECT_EQ(shown(*g, false).split(u'|').at(4), u("Preis")) << "bound as Preis, captioned EK-Preis";
}

// Each engine gets its own scratch database, since SetUp() opens one from the test parameter.
INSTANTIATE_TEST_SUITE_P(Engines, ArticleDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
