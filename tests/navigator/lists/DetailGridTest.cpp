/*
 * Covers the frame around the detail grids and one block that fills them. The first tests need no
 * database: they hand made-up lists and grids to refreshgrid2() and finishDetail() and check
 * totals, captions, pictures, overdue dates and what the table model paints. The last group stores
 * purchase positions in a scratch database and runs the purchase block through the same refresh
 * call. A request points to its list and does not own it, so the list has to outlive the refresh.
 * Footer entries have three states, kept, hidden and text, and the tests tell them apart.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailPurchase.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailTableModel.h"
#include "navigator/lists/MarkerPictures.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A list as the builder leaves it: the tick, the columns the totals read, the id last.
navigator::lists::ResultSet listOf(const std::vector<std::pair<const char*, K>>& columns, const std::vector<std::vector<QVariant>>& values) {
    // Callers give only the middle columns, but their value rows must end with the id, because the
    // id column is added here while its value is not.
    QStringList names{u("auswahl")};
    std::vector<K> kinds{K::Logical};
    for (const auto& [n, k] : columns) {
        names << u(n);
        kinds.push_back(k);
    }
    names << u("interne_id");
    kinds.push_back(K::Integer);
    // The last argument is the index of the id column, here the last one.
    navigator::lists::ResultSet rows(names, kinds, int(names.size()) - 1);
    std::vector<std::vector<QVariant>> cells;
    for (const auto& v : values) {
        // The tick cell stays false in every row. Which rows count as ticked is told by the ids in
        // DetailRequest::ticked instead.
        std::vector<QVariant> row{false};
        row.insert(row.end(), v.begin(), v.end());
        cells.push_back(row);
    }
    rows.setRows(std::move(cells));
    return rows;
}

// The footer as shown: nullopt kept, "" hidden, captions without their picture's blanks.
std::vector<std::string> footerOf(const navigator::lists::DetailGrid& g) {
    std::vector<std::string> out;
    for (const auto& f : g.footer)
        out.push_back(!f ? "<keep>" : f->simplified().toStdString());
    return out;
}

QStringList shownColumns(const navigator::lists::DetailGrid& g) {
    QStringList out;
    for (const navigator::lists::DetailColumn& c : g.columns)
        out << c.name;
    return out;
}

// Builds a request on row 0 with a fixed day and default settings. It stores the list's address,
// so the list passed in must live as long as the request is used.
navigator::lists::DetailRequest requestOn(const navigator::lists::ResultSet& list, int type, std::vector<qint64> ticked = {}) {
    navigator::lists::DetailRequest r;
    r.typeCode = type;
    r.list = &list;
    r.row = 0;
    r.ticked = std::move(ticked);
    r.today = QDate(2024, 5, 15);
    r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
    return r;
}

// Totals of the open-items list and the cash book, set before any block; the position view
// and the list rebuild.
TEST(DetailFrame, ListTotalsAndEarlyExits) {
    const navigator::lists::ResultSet open = listOf({{"Rechnungssumme", K::Number}, {"Restbetrag", K::Number}, {"Teurotage", K::Number}, {"Dso", K::Integer}},
                                         {{119.0, 100.0, 1.0, qint64(10), qint64(1)},
                                          {238.0, 300.0, 9.0, qint64(30), qint64(2)},
                                          {50.0, 0.0, 0.0, qint64(40), qint64(3)}});
    struct Case {
        const char* name;
        std::vector<qint64> ticked;
        bool euroDays;
        bool salesPrices;
        std::vector<std::string> footer;
    };
    // Rows 1 and 2 give 119 + 238 = 357 gross and 100 + 300 = 400 open. The Teurotage average is
    // plain, (1 + 9) / 2 = 5. The Dso figure is weighted, (100 × 10 + 300 × 30) / 400 = 25, where
    // a plain mean would give 20. Row 3 has nothing open, so there is no weight to divide by and
    // that field is hidden.
    const std::vector<Case> cases = {
        {"nothing ticked: the sums are 0", {}, false, true, {"Gesamtsumme Brutto", "0,00", "offen", "0,00", "<keep>", "<keep>"}},
        {"the ticked rows", {1, 2}, false, true, {"Gesamtsumme Brutto", "357,00", "offen", "400,00", "<keep>", "<keep>"}},
        {"days sales outstanding weighted by the open amount", {1, 2}, true, true,
         {"Gesamtsumme Brutto", "357,00", "offen", "400,00", "Durchschnitt Teurotage: 5,00", "Dso: 25,00"}},
        {"no open amount: no days sales outstanding", {3}, true, true,
         {"Gesamtsumme Brutto", "50,00", "offen", "0,00", "Durchschnitt Teurotage: 0,00", ""}},
        {"without the sales-price right nothing", {1, 2}, true, false, {"<keep>", "<keep>", "<keep>", "<keep>", "<keep>", "<keep>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigator::lists::DetailRequest r = requestOn(open, -66, c.ticked);
        r.salesPrices = c.salesPrices;
        // Overrides one key and leaves the others at their defaults. The lambda refers to the
        // current case, so it must not be used after this pass of the loop.
        r.setting = [&](const QString& key, const QString& fallback, const QString&) {
            return key == u("Teuro-Tage") ? (c.euroDays ? u("1") : u("0")) : fallback;
        };
        const std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        // A type without a block still returns a grid, because that grid carries the footer.
        ASSERT_TRUE(g);
        EXPECT_EQ(footerOf(*g), c.footer);
        EXPECT_FALSE(g->shown) << "no block for open items";
    }

    // The cash book sums all its rows, ticked or not; during a list rebuild only the totals change.
    const navigator::lists::ResultSet cash = listOf({{"kas_nein", K::Number}, {"kas_naus", K::Number}}, {{10.5, 0.0, qint64(1)}, {0.0, 4.25, qint64(2)}});
    navigator::lists::DetailRequest r = requestOn(cash, 67);
    // Set during a list rebuild: the result then says keep, so the grid on screen stays while the
    // footer is replaced.
    r.suppressed = true;
    std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->keep);
    // No ids are ticked, yet both rows count: 10.5 + 0 and 0 + 4.25. The last two fields are not
    // used by the cash book and keep their content.
    EXPECT_EQ(footerOf(*g), (std::vector<std::string>{"Gesamtsumme Einnahmen", "10,50", "Gesamtsumme Ausgaben", "4,25", "<keep>", "<keep>"}));

    // The position view hides the grid and leaves the footer.
    r.view2 = 2;
    // No grid at all comes back, which differs from one with shown set to false: there is no
    // footer to apply either.
    EXPECT_FALSE(navigator::lists::refreshgrid2(r));
}

// The common end over a block's grid: overdue date, line sums under the right of the price
// shown, markers with their captions, free and stage balls, row colours.
navigator::lists::ResultSet detailOf(const std::vector<std::pair<const char*, K>>& columns, const std::vector<std::vector<QVariant>>& values) {
    // Unlike listOf(), this adds no tick or id column, and -1 tells the result set that it has no
    // id column.
    QStringList names;
    std::vector<K> kinds;
    for (const auto& [n, k] : columns) {
        names << u(n);
        kinds.push_back(k);
    }
    navigator::lists::ResultSet rows(names, kinds, -1);
    rows.setRows(std::vector<std::vector<QVariant>>(values));
    return rows;
}

TEST(DetailEnd, LineSumsFollowTheRightOfThePriceShown) {
    const navigator::lists::ResultSet list = listOf({}, {{qint64(1)}});
    struct Case {
        const char* name;
        int type;
        navigator::lists::DetailPrices prices;
        bool sales, purchase;
        std::vector<std::string> footer;
    };
    // The two rows below add up to 10 + 2.5 = 12.50 and 5 + 2 = 7.00.
    const std::string gp = "Gesamtsumme : 12,50 €", open = "Gesamtsumme offen : 7,00 €";
    // The right that counts is the one matching the grid's linePrices; holding the other one does
    // not help. For -3002 and -3001 both rights are given, so the missing second sum comes from
    // the type and not from a right.
    const std::vector<Case> cases = {
        {"purchase positions with the purchase right", 12, navigator::lists::DetailPrices::Purchase, false, true, {gp, open}},
        {"purchase positions without it", 12, navigator::lists::DetailPrices::Purchase, true, false, {"<keep>", "<keep>"}},
        {"sales positions with the sales right only", 27, navigator::lists::DetailPrices::Sales, true, false, {gp, open}},
        {"sales positions without the sales right", 27, navigator::lists::DetailPrices::Sales, false, true, {"<keep>", "<keep>"}},
        {"open quantities of the article's order positions are no amount", -3002, navigator::lists::DetailPrices::Sales, true, true, {gp, "<keep>"}},
        {"nor of the article backlog", -3001, navigator::lists::DetailPrices::Purchase, true, true, {gp, "<keep>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigator::lists::DetailGrid g(detailOf({{"gp", K::Number}, {"offen", K::Number}}, {{10.0, 5.0}, {2.5, 2.0}}));
        // Normally set by the block that builds the grid; here it is set by hand because
        // finishDetail() is called directly.
        g.linePrices = c.prices;
        navigator::lists::DetailRequest r = requestOn(list, c.type);
        r.salesPrices = c.sales;
        r.purchasePrices = c.purchase;
        navigator::lists::finishDetail({r, c.type, 1, true}, g);
        const std::vector<std::string> footer = footerOf(g);
        // Only the two line sums are compared; the remaining footer fields are not part of this
        // test.
        EXPECT_EQ(std::vector<std::string>(footer.begin(), footer.begin() + 2), c.footer);
    }
}

TEST(DetailEnd, OverdueDateMarkersAndBalls) {
    const navigator::lists::ResultSet list = listOf({}, {{qint64(1)}});
    // The three rows differ in what decides lateness: row 0 is due yesterday with 2 of 5
    // delivered, row 1 is due yesterday but complete, row 2 is due today with nothing delivered.
    // The first date is the same in all three.
    navigator::lists::DetailGrid g(detailOf({{"best_liefertermin", K::Date}, {"liefertermin", K::Date}, {"menge", K::Number}, {"geliefert", K::Number},
                                  {"p1", K::Integer}, {"p10", K::Logical}, {"p5", K::Logical}, {"adz_lf2", K::Logical},
                                  {"nferid7", K::Logical}, {"nferid9", K::Logical}, {"Preisänderung_am", K::Date}, {"adt_nid", K::Integer}},
                                 {{QDate(2024, 5, 1), QDate(2024, 5, 14), 5.0, 2.0, qint64(3), true, true, true, false, true, QDate(), qint64(1)},
                                  {QDate(2024, 5, 1), QDate(2024, 5, 14), 5.0, 5.0, qint64(1), false, false, false, true, false, QDate(), qint64(2)},
                                  {QDate(2024, 5, 1), QDate(2024, 5, 15), 5.0, 0.0, qint64(4), false, false, false, true, false, QDate(), qint64(3)}}));
    // Takes adt_nid off the shown columns, so 11 of the 12 get a header.
    g.hiddenTail = 1;
    g.stageBalls = true;
    // Only stage 7 is described. Stage 9 has a column but no entry, which tests the case of an
    // unknown stage. The trailing blank of the long text must not reach the tooltip.
    g.stages.insert(7, {u("SÄ"), u("Sägen ")});
    navigator::lists::DetailRequest r = requestOn(list, 12);
    // The keys contain the type code 12, and their texts end up on the adz_lf2 column. The blanks
    // around the short text are there to be trimmed.
    r.setting = [](const QString& key, const QString& fallback, const QString& section) {
        if (section == u("Kugeln") && key == u("x2_12_Kurzbezeichnung"))
            return u(" Gep. ");
        if (section == u("Kugeln") && key == u("x2_12_Langbezeichnung"))
            return u("Geprüft");
        return fallback;
    };
    navigator::lists::finishDetail({r, 12, 1, true}, g);

    struct Col {
        const char* caption;
        const char* toolTip;
        navigator::lists::DetailPicture picture;
    };
    using P = navigator::lists::DetailPicture;
    // Plain columns turn underscores into blanks and start with a capital. A column named p5 has
    // no marker of its own and stays without a picture although it is logical. The unknown stage
    // keeps its raw name and an empty tooltip but still draws a ball.
    const std::vector<Col> expected = {
        {"Best liefertermin", "", P::None}, {"Liefertermin", "", P::None}, {"Menge", "", P::None}, {"Geliefert", "", P::None},
        {"ZE", "Zeugnis erhalten", P::Certificate}, {"NA", "Nachtragsangebot", P::Tick}, {"P5", "", P::None},
        {"Gep.", "Geprüft", P::FreeBall}, {"SÄ", "Sägen abgeschlossen", P::StageBall}, {"nferid9", "", P::StageBall},
        {"Preisänderung am", "", P::None},
    };
    // Must be an ASSERT, since the loop below reads g.columns by the index of the expected list.
    ASSERT_EQ(g.columns.size(), expected.size()) << "the hidden tail is not shown";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.columns[i].caption, u(expected[i].caption));
        EXPECT_EQ(g.columns[i].toolTip, u(expected[i].toolTip));
        EXPECT_EQ(g.columns[i].picture, expected[i].picture);
    }
    // Only the first delivery-date column is coloured, by the row's delivery date.
    EXPECT_EQ(g.overdueColumn, 0);
    // Row 0 is late, row 1 is fully delivered, and row 2 is due on the request's day, which is not
    // late yet. Judging by the coloured column's own date, 1 May, would turn row 2 red as well.
    EXPECT_EQ(g.overdue, (std::vector<bool>{true, false, false}));

    // The screen side: pictures by value, red date, grey even records.
    navigator::lists::ResultSet rows = g.rows;
    // The model is given the rows and the finished grid, so pictures, colours and tooltips come
    // from what finishDetail() wrote.
    navigator::lists::DetailTableModel model(rows, g);
    const auto picture = [&](int row, int col) { return model.data(model.index(row, col), Qt::DecorationRole).value<QImage>(); };
    EXPECT_EQ(picture(0, 4), navigator::lists::markerImage(u("kugel1.bmp"))) << "certificate 3: green";
    EXPECT_EQ(picture(2, 4), navigator::lists::markerImage(u("kugel1x.bmp"))) << "certificate 4: orange and green";
    EXPECT_EQ(picture(1, 4), navigator::lists::markerImage(u("leer.bmp"))) << "certificate 1: empty";
    EXPECT_EQ(picture(0, 5), navigator::lists::markerImage(u("checked.bmp")));
    // Column 8 is stage 7: true gives kugel1.bmp, and false gives kugel2.bmp rather than the empty
    // picture.
    EXPECT_EQ(picture(1, 8), navigator::lists::markerImage(u("kugel1.bmp")));
    EXPECT_EQ(picture(0, 8), navigator::lists::markerImage(u("kugel2.bmp")));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // Same column and same date as the red cell above, but this row is fully delivered.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // Records are counted from one, so index 1 is the second record and gets the grey; index 0
    // stays white.
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(241, 241, 241));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model.headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(), u("Sägen abgeschlossen"));

    // The absence calendar keeps its own colours; without the stage switch no stage balls.
    navigator::lists::DetailGrid plain(detailOf({{"nferid7", K::Logical}}, {{true}}));
    // The type passed beside the request is 8 while r still carries 12, and the outcome follows
    // the 8. The stage switch was never set on this grid, so a column that drew a ball above now
    // has no picture.
    navigator::lists::finishDetail({r, 8, 1, true}, plain);
    EXPECT_FALSE(plain.alternate);
    EXPECT_EQ(plain.columns.at(0).picture, P::None);
}

// The purchase positions of the ticked documents on both engines.
class PurchaseDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"bestelldetails", "lagerplatz", "mengeneinheit"});
        db->exec(u("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (1, 'Halle 2')"));
        db->exec(u("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (4, 'Karton')"));
        //        id  doc pos   qty  deliv inv  compl price  place parent storno text
        pos(11, 1, "001", 3, 3, 0, 0, "1.50", 0, 0, false, "Schraube M8\nverzinkt");
        // The one position with a storage place, so its row shows "Halle 2" and the others an
        // empty cell.
        pos(12, 1, "002", 2, 0, 0, 0, "2.25", 1, 0, false, "Mutter");
        pos(21, 2, "001", 10, 4, 6, 0, "0", 0, 0, false, QString(100, u'x'));
        // Same quantities as position 21 plus one complained piece, so the expected styles differ
        // in red alone.
        pos(22, 2, "002", 10, 4, 6, 1, "0", 0, 0, false, "reklamiert");
        pos(23, 2, "003", 1, 0, 0, 0, "0", 0, 0, true, "storniert");
        // The frame position: 52 and 53 name it as their parent from document 6, while 54 is a
        // frame position that nothing calls off.
        pos(51, 5, "001", 100, 0, 0, 0, "2", 0, 0, false, "Rahmen");
        pos(52, 6, "001", 30, 0, 0, 0, "2", 0, 51, false, "Abruf 1");
        pos(53, 6, "002", 20, 0, 0, 0, "2", 0, 51, false, "Abruf 2");
        pos(54, 5, "002", 10, 0, 0, 0, "2", 0, 0, false, "ohne Abruf");
        // Gives position 11 a package of 10 in unit 4, shown as "10 Karton", and the certificate
        // value 3.
        db->exec(u("UPDATE bestelldetails SET bdt_nvpemenge = 10, bdt_nvpeid = 4, bdt_nzeugnis = 3 WHERE bdt_nid = 11"));
    }
    void pos(qint64 id, qint64 doc, const char* nr, int qty, int delivered, int invoiced, int complained, const char* price, qint64 place,
             qint64 parent, bool storno, const QString& text) {
        db->exec(u("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nmenge, bdt_nmenge2, bdt_nueber, bdt_nmenge3, bdt_npreis, "
                   "bdt_nlplid, bdt_nparent, bdt_lstorno, bdt_mpos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, doc, u(nr), qty, delivered, invoiced, complained, u(price), place, parent, storno, text});
    }
    // Runs the purchase block alone through the normal refresh, with the registry cleared before
    // and after so that no other test sees it.
    std::optional<navigator::lists::DetailGrid> build(int type, std::vector<qint64> ticked, bool prices = true) {
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerDetailBlock(navigator::lists::purchasePositionsBlock());
        // Has to come before the next statement, which moves the ticked ids away. With nothing
        // ticked the row's id becomes 0, meaning no entry.
        list = listOf({}, {{ticked.empty() ? qint64(0) : ticked.front()}});
        navigator::lists::DetailRequest r = requestOn(list, type, std::move(ticked));
        r.db = db.get();
        r.purchasePrices = prices;
        std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        navigator::lists::clearDetailBlocks();
        return g;
    }
    static std::vector<qint64> ids(const navigator::lists::DetailGrid& g) {
        std::vector<qint64> out;
        for (int r = 0; r < g.rows.rowCount(); ++r)
            out.push_back(g.rows.id(r));
        return out;
    }
    // Looks the column up by its name in the result, so hidden columns can be read too.
    static QVariant at(const navigator::lists::DetailGrid& g, int row, const char* column) { return g.rows.value(row, g.rows.column(u(column))); }

    // Declared before the connection so that it is destroyed after it.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
};

TEST_P(PurchaseDetail, ColumnsPerKindAndPriceRight) {
    struct Case {
        int type;
        bool prices;
        const char* columns;
    };
    // Without the price right EP, Gp and offen disappear from type 12 and nothing else changes.
    // The other types each have their own selection of columns.
    const std::vector<Case> cases = {
        {12, true, "p9 p10 p11 p12 p1 Position VPE Menge geliefert Beigestellt berechnet reklamiert Liefertermin best_Liefertermin "
                   "Lieferdatum Artnr artikel Abmessungen zgnr NORM Werkstoff Lieferschein Rechnung geprüft EP Gp offen Lagerort"},
        {12, false, "p9 p10 p11 p12 p1 Position VPE Menge geliefert Beigestellt berechnet reklamiert Liefertermin best_Liefertermin "
                    "Lieferdatum Artnr artikel Abmessungen zgnr NORM Werkstoff Lieferschein Rechnung geprüft Lagerort"},
        {5012, true, "p1 Position Menge Abgerufen Artnr artikel Abmessungen NORM Werkstoff EP Gp offen"},
        {4012, true, "Position Menge angefragt bestellt Artnr artikel Abmessungen zgnr NORM Werkstoff EP Gp"},
        {1214, false, "Position Menge erledigt Artnr artikel Abmessungen zgnr NORM Werkstoff"},
    };
    // Document 1 serves for all types, since the block picks its columns by the type code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, {1}, c.prices);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shownColumns(*g).join(u' '), u(c.columns));
        // The cancel flag and the two ids close every variant and are missing from the shown
        // columns above.
        EXPECT_EQ(g->rows.names().mid(g->rows.names().size() - 3), (QStringList{u("bdt_lstorno"), u("bdt_nid"), u("bdt_nbesid")}));
        EXPECT_EQ(footerOf(*g)[0], c.prices && c.type != 1214 ? "Gesamtsumme : 9,00 €" : "<keep>") << "3 × 1.50 + 2 × 2.25";
    }
}

TEST_P(PurchaseDetail, RowsValuesAndStyles) {
    // Two ticked orders: the first document's positions first, whatever the order of ticking.
    std::optional<navigator::lists::DetailGrid> g = build(12, {2, 1});
    // Document 1 comes before document 2 although 2 was ticked first, and within a document the
    // positions follow their numbers.
    ASSERT_TRUE(g);
    EXPECT_EQ(ids(*g), (std::vector<qint64>{11, 12, 21, 22, 23}));
    EXPECT_EQ(at(*g, 0, "artikel").toString(), u("Schraube M8")) << "the first line of the text";
    // The text has 100 characters and no line break, so it is the length limit that cuts it and
    // not the end of a first line.
    EXPECT_EQ(at(*g, 2, "artikel").toString().size(), 80);
    EXPECT_EQ(at(*g, 0, "VPE").toString(), u("10 Karton"));
    // Place 0 matches no storage row. The position must still be listed, with an empty cell.
    EXPECT_EQ(at(*g, 0, "Lagerort").toString(), QString());
    EXPECT_EQ(at(*g, 1, "Lagerort").toString(), u("Halle 2"));
    EXPECT_EQ(at(*g, 0, "geprüft").toString(), u("Nein"));
    EXPECT_DOUBLE_EQ(at(*g, 0, "Gp").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(at(*g, 2, "offen").toDouble(), 0.0);
    struct Style {
        bool red, bold, struck;
    };
    // In row order: two plain positions, then 21 bold, 22 red and bold because of the complaint,
    // and 23 struck out because it is cancelled.
    const std::vector<Style> styles = {{false, false, false}, {false, false, false}, {false, true, false}, {true, true, false}, {false, false, true}};
    ASSERT_EQ(g->rowStyles.size(), styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->rowStyles[i].red, styles[i].red);
        EXPECT_EQ(g->rowStyles[i].bold, styles[i].bold) << "10 ordered, 4 delivered, 6 invoiced";
        EXPECT_EQ(g->rowStyles[i].struck, styles[i].struck);
    }
    EXPECT_EQ(g->columns[4].caption, u("ZE"));

    // A call-off frame: 100 with call-offs of 30 and 20; a frame position without call-offs empty.
    g = build(5012, {5});
    ASSERT_TRUE(g);
    // The call-offs 52 and 53 are not listed themselves, as they belong to document 6; they only
    // enter the sum of their parent.
    EXPECT_EQ(ids(*g), (std::vector<qint64>{51, 54}));
    EXPECT_DOUBLE_EQ(at(*g, 0, "Abgerufen").toDouble(), 50.0);
    // 100 ordered less 50 called off leaves 50, at a price of 2. This is an amount and equals the
    // ordered quantity only by chance.
    EXPECT_DOUBLE_EQ(at(*g, 0, "offen").toDouble(), 100.0);
    // Null rather than 0, so that a frame without call-offs shows an empty cell and not a zero.
    EXPECT_TRUE(at(*g, 1, "Abgerufen").isNull());
    EXPECT_TRUE(at(*g, 1, "offen").isNull());

    // Nothing ticked, or a document without positions: an empty grid, no error.
    for (const std::vector<qint64>& ticked : {std::vector<qint64>{}, std::vector<qint64>{777}}) {
        // The two inputs end differently: without a ticked id the grid is hidden, while the
        // unknown document 777 gives a shown grid with no rows.
        g = build(12, ticked);
        if (ticked.empty()) {
            ASSERT_TRUE(g);
            EXPECT_FALSE(g->shown) << "a row without entry id has no details";
            continue;
        }
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(g->rows.rowCount(), 0);
    }
}

// Applies to the purchase tests alone; the frame and end tests above are plain TESTs, run once and
// need no engine.
INSTANTIATE_TEST_SUITE_P(Engines, PurchaseDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
