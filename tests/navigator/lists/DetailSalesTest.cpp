/*
 * Builds navigator detail grids from a small set of sales documents and compares columns, values,
 * styles and footers with fixed expectations, once per database engine. The fixture creates a
 * scratch database and fills it. Each of its tests registers the detail blocks, sets list,
 * settings and window flags as members, and calls build, which packs them into a request for
 * refreshgrid2. The block registry and the memory of position checks outlive a single test, so
 * TearDown resets both. Expected row orders and sums rest on the few rows written in SetUp, so a
 * changed quantity, price or position number there shifts numbers in several tests.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/lists/DetailSalesParts.h"
#include "navigator/lists/DetailTableModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Lists the visible columns in display order. The grid's row set carries further hidden columns
// behind these, which is why ColumnsPerKind compares the remaining names separately.
QStringList shownColumns(const navigator::lists::DetailGrid& g) {
    QStringList out;
    for (const navigator::lists::DetailColumn& c : g.columns)
        out << c.name;
    return out;
}

// Makes the footer comparable as plain strings. An entry without a value becomes "<keep>", so a
// test can tell it from an empty text, and simplified() trims and collapses white space so that
// padding does not count.
std::vector<std::string> footerOf(const navigator::lists::DetailGrid& g) {
    std::vector<std::string> out;
    for (const auto& f : g.footer)
        out.push_back(!f ? "<keep>" : f->simplified().toStdString());
    return out;
}

TEST(StageColumnName, DerivedFromTheStageName) {
    struct Case {
        const char* name;
        qint64 id;
        const char* column;
    };
    // Runs of characters that cannot stand in a column name become one underscore, and none is
    // left at either end. A name starting with a digit gets the prefix stufe plus the id, so "2.
    // Schweißen" with id 4 gives stufe4_2_Schweißen. If nothing usable is left, the prefix and id
    // alone are the name, as with "%%" and the empty text.
    const std::vector<Case> cases = {
        {"Sägen", 1, "Sägen"},
        {" Biegen / Kanten ", 2, "Biegen_Kanten"},
        {"x\"; DROP TABLE auftrag; --", 3, "x_DROP_TABLE_auftrag"},
        {"2. Schweißen", 4, "stufe4_2_Schweißen"},
        {"%%", 5, "stufe5"},
        {"", 6, "stufe6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(navigator::lists::stageColumnName(u(c.name), c.id), u(c.column));
    }
    // Captions turn underscores into spaces and raise the first letter. Marker columns such as p4
    // would become "P4" this way, which is why the production order case further down checks that
    // the marker keeps its own caption.
    EXPECT_EQ(navigator::lists::properCaption(u("In_Fertigung")), u("In Fertigung"));
    EXPECT_EQ(navigator::lists::properCaption(u("p4")), u("P4"));
}

// The positions of sales documents on both engines: an order with three positions (one
// internal, one cancelled, one without charge), a second order, a delivery note delivering from
// the first order, an invoice and a credit note, and a recurring-invoice template.
class SalesDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    // Rows are written after the tables exist and in a fixed order: master data, documents,
    // positions, then updates that set single flags on them. The ids are chosen by hand because
    // the tests name them directly.
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "adtzusatz", "artikel", "stugrp", "fertigungsstufe", "fertstufe_pos",
                                       "adresse", "umsatzsteuer"});
        db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (7, 'MÜLLER')"));
        db->exec(u("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        db->exec(u("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (3, 'Material')"));
        db->exec(u("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nbestand, art_ngrpid) VALUES (5, 'S-5', 'Stahl', 6, 3), (6, 'R-6', 'S235', 0, 0)"));
        //   id  kind number  net   open  gross  vat template date
        doc(1, 11, "A-1", 0, 0, 0, 0, 0, QDate(2024, 5, 1));
        doc(2, 11, "A-2", 0, 0, 0, 0, 0, QDate(2024, 5, 2));
        doc(3, 14, "L-1", 100, 40, 100, 1, 0, QDate(2024, 5, 3));
        doc(4, 13, "R-1", 200, 200, 200, 1, 0, QDate(2024, 5, 4));
        doc(5, 51, "G-1", 50, 50, 50, 1, 0, QDate(2024, 5, 5));
        doc(50, 53, "V-1", 0, 0, 0, 0, 0, QDate(2024, 1, 1));
        // The three invoices of template 50 are inserted as 52, 51, 53, so the expected order 51,
        // 52, 53 in RowsPerChoice cannot come from the order of insertion.
        doc(52, 13, "R-3", 30, 0, 30, 1, 50, QDate(2024, 3, 1));
        doc(51, 13, "R-2", 10, 0, 10, 1, 50, QDate(2024, 2, 1));
        doc(53, 13, "R-4", 20, 0, 20, 1, 50, QDate(2024, 4, 1));
        // Invoice 53 gets no address on purpose: it is the row whose customer must come out blank.
        db->exec(u("UPDATE auftrag SET auf_nadrid = 7 WHERE auf_nid IN (51, 52)"));
        //  id  doc pos  qty  price  article from-order
        pos(101, 1, "2", 5, "0", 5, 0);
        // The position numbers of order 1 are "2", "1" and "10" for the ids 101, 102 and 103.
        // Sorted as text they run "1", "10", "2", so row 0 is 102, row 1 is 103 and row 2 is 101.
        // The row indexes in the tests below rely on this.
        pos(102, 1, "1", 2, "2.50", 6, 0);
        pos(103, 1, "10", 1, "1.25", 0, 0);
        pos(201, 2, "1", 7, "1", 0, 0);
        // Deliveries point back to order positions through the last argument: 301 delivers 3 of
        // the 5 ordered in 101, and 302 delivers both pieces of 102. Position 103 has no delivery.
        pos(301, 3, "1", 3, "0", 0, 101);
        pos(302, 3, "2", 2, "2.50", 0, 102);
        // Each flag goes to a different position so that its effect can be told apart: 101 gives
        // the dark red row, 102 the struck one and 103 the internal position that the filter picks
        // out.
        db->exec(u("UPDATE auftragdetail SET adt_lober = ? WHERE adt_nid = 101"), {true});
        // The value 6 in adt_nrohid leads to article 6, whose short name S235 appears as
        // Basismaterial, and the 45 in adt_nfort later reads "45,00 %" on the invoice grid.
        db->exec(u("UPDATE auftragdetail SET adt_lstorno = ?, adt_nrohid = 6, adt_nfort = 45 WHERE adt_nid = 102"), {true});
        db->exec(u("UPDATE auftragdetail SET adt_lintpos = ? WHERE adt_nid = 103"), {true});
        db->exec(u("UPDATE auftragdetail SET adt_crnr = 'L-1' WHERE adt_nid = 302"));
        // Invoice position 401 refers to delivery position 302 through adt_nadtid3 and covers its
        // full quantity of 2. Nothing invoices 301, so the delivery note has one complete and one
        // short row.
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nadtid3) VALUES (401, 4, '1', 2, 302)"));
        // Only 102 has an extension row. The other positions show what the grid displays when the
        // joined row is missing: false rather than an empty value.
        db->exec(u("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_lf2, adz_ngepackt) VALUES (1, 102, ?, 2)"), {true});
    }
    // Writes a document with one date in both date columns. For the documents with a tax id, net
    // and gross are given the same amount, so a gross footer above the net one must come from
    // adding the 19 percent tax. A value of 0 for vat or from means no link.
    void doc(qint64 id, int kind, const char* nr, double net, double open, double gross, int vat, qint64 from, const QDate& date) {
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nwertv, auf_nrestwert, auf_nwert, auf_nabsrg, auf_nust, "
                   "auf_ndach, auf_deing, auf_dldate) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                 {id, kind, u(nr), net, open, gross, vat, from, date, date});
    }
    // The price is passed as text, so decimals such as 2.50 do not go through a floating point
    // value on the way in. Article number and product text are built from the id, which keeps them
    // distinct per position; article and fromOrder are 0 when there is no link.
    void pos(qint64 id, qint64 document, const char* nr, int qty, const char* price, qint64 article, qint64 fromOrder) {
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk, adt_nartid2, adt_nadtid2, adt_cartnr, "
                   "adt_cprodukt, adt_dldate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, document, u(nr), qty, u(price), article, fromOrder, u("A%1").arg(id), u("Produkt %1").arg(id), QDate(2024, 5, 10)});
    }
    // Reads the stored quantity straight from the table, past the grid, so a test can see whether
    // a position check has written a new count.
    double delivered(qint64 position) {
        return db->scalar(u("SELECT adt_ngeliefert FROM auftragdetail WHERE adt_nid = ?"), {position}).toDouble();
    }

    // A list of documents with the columns the block and the sums read.
    navigator::lists::ResultSet listOf(const std::vector<qint64>& ids, bool production = false, bool callOff = false) {
        // The final 8 is the index of interne_id among the nine columns and has to move with it
        // when a column is added. The amounts are the same in each row and differ from the stored
        // documents, so a footer of 150,00 for two invoices cannot come from adding up this list.
        navigator::lists::ResultSet rows({u("auswahl"), u("nr"), u("intern_lprod"), u("intern_abruf"), u("auf_nwertv"), u("auf_nvwert"), u("auf_nherst"),
                               u("nachkalk"), u("interne_id")},
                              {K::Logical, K::Text, K::Logical, K::Logical, K::Number, K::Number, K::Number, K::Number, K::Integer}, 8);
        std::vector<std::vector<QVariant>> cells;
        for (qint64 id : ids)
            cells.push_back({false, u("A-%1").arg(id), production, callOff, 100.0, 10.0, 60.0, 20.0, id});
        rows.setRows(std::move(cells));
        return rows;
    }
    // Fills a request from the fixture's members and runs the refresh. A list is made up only when
    // the member list has no rows; otherwise the present one stays, so a test that moves to a
    // document outside it must replace the list first, because the row is looked up there by id.
    // The date is fixed, so results do not depend on the day of the run.
    std::optional<navigator::lists::DetailGrid> build(int type, qint64 current, std::vector<qint64> ticked = {}) {
        if (list.rowCount() == 0)
            list = listOf({current});
        navigator::lists::DetailRequest r;
        r.db = db.get();
        r.typeCode = type;
        r.list = &list;
        r.row = list.rowOf(current);
        r.ticked = std::move(ticked);
        r.today = QDate(2024, 5, 15);
        r.mainWindow = mainWindow;
        r.multiChoice = multiChoice;
        r.filterpos = filterpos;
        r.salesPrices = salesPrices;
        // Looks the key up at the moment of the call, so a test may replace settings between two
        // builds. A missing key yields the caller's fallback, and the third argument plays no part
        // here.
        r.setting = [this](const QString& key, const QString& fallback, const QString&) { return settings.value(key, fallback); };
        return navigator::lists::refreshgrid2(r);
    }
    // Both objects are shared across tests. Without the reset, a document checked in one test
    // could count as recently checked in the next, and the clock installed by PositionCheckMemory
    // would go on referring to a local variable that no longer exists.
    void TearDown() override {
        navigator::lists::clearDetailBlocks();
        navigator::lists::positionChecks() = navigator::lists::PositionChecks();
    }
    // Finds the column by name in the row set, so hidden columns can be read as well as visible
    // ones.
    static QVariant at(const navigator::lists::DetailGrid& g, int row, const char* column) { return g.rows.value(row, g.rows.column(u(column))); }
    static std::vector<qint64> ids(const navigator::lists::DetailGrid& g) {
        std::vector<qint64> out;
        for (int r = 0; r < g.rows.rowCount(); ++r)
            out.push_back(g.rows.id(r));
        return out;
    }

    // Declared before db because members are destroyed in reverse order: the connection closes
    // first, then the scratch database goes.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
    QHash<QString, QString> settings;
    bool mainWindow = true, multiChoice = false, salesPrices = true;
    // With 1 all positions show, with 2 only the internal ones, with 3 only the others;
    // RowsPerChoice covers the last two.
    int filterpos = 1;
    // Clears the registry before filling it, so it can be called again inside a loop without
    // registering a block twice.
    void SetUpBlocks() {
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerDetailBlock(navigator::lists::forgetPositionChecksBlock());
        navigator::lists::registerDetailBlock(navigator::lists::salesPositionsBlock());
    }
};

// The type code passed to build selects the columns, while the rows come from the document id.
// Order 1 is used for every kind here, so the same three positions are expected each time although
// the stored document is an order.
TEST_P(SalesDetail, ColumnsPerKind) {
    const QString tail4 = u("adt_nid adt_lstorno adt_lober adt_mdatei");
    struct Case {
        const char* name;
        int type;
        QHash<QString, QString> settings;
        bool production, callOff, prices;
        const char* columns;
        QString tail;
    };
    // The keys carry the ball number and the type code: x2_11 concerns adz_lf2 on type 11. Its
    // short text becomes the caption, and ball 4, whose short text is blank, must not add a
    // column.
    const QHash<QString, QString> ball2 = {{u("x2_11_Position"), u("T")}, {u("x2_11_Kurzbezeichnung"), u("Gep")},
                                           {u("x4_11_Position"), u("T")}, {u("x4_11_Kurzbezeichnung"), u(" ")}};
    // Two independent switches are set together. In the offer case the long text setting is what
    // brings in Langtext, while on the production order the revised production adds
    // Produktionsmenge, provided the list row is marked as production.
    const QHash<QString, QString> revised = {{u("Änderungen Produktion"), u("1")}, {u("langtext_vertrieb"), u("1")}};
    const std::vector<Case> cases = {
        {"order, a configured ball first; a ball without caption none", 11, ball2, false, false, true,
         "adz_lf2 p1 p2 p3 p4 p6 p7 Position Menge gepackt geliefert beschichtet berechnet gefertigt gelasert Artikelnummer Produkt "
         "Liefertermin tats_Liefertermin Kommission Preis Gp oberfläche Basismaterial ProdTyp zeichnung seriennr",
         u("adt_nid adt_lstorno adt_lober abbildung")},
        {"production order row, call-off frame, long text, revised production, no sales right", 11, revised, true, true, false,
         "p1 p2 p3 p4 p6 p7 Position Menge Langtext Verfügbar gepackt abgerufen beschichtet berechnet gefertigt gelasert Artikelnummer "
         "Produkt Liefertermin tats_Liefertermin Kommission oberfläche Basismaterial ProdTyp zeichnung seriennr",
         u("adt_nid adt_lstorno adt_lober abbildung")},
        {"burn order", 666, {}, false, false, true,
         "p1 p2 Position Menge fertigung gefertigt gelasert Material Artikelnummer Produkt Liefertermin tats_Liefertermin", tail4},
        {"coating delivery note", 114, {}, false, false, true, "Position poslv Menge geliefert Artikelnummer Produkt Kommission Preis Gp auftrag", tail4},
        {"production delivery", 214, {}, false, false, true, "Position poslv Menge Artikelnummer Produkt Kommission Preis Gp auftrag", tail4},
        {"delivery note", 14, {}, false, false, true, "Position poslv Menge berechnet Artikelnummer Produkt Kommission Preis Gp auftrag", tail4},
        {"packing slip", 1414, {}, false, false, true, "Position Menge Artikelnummer Produkt Kommission", tail4},
        {"invoice", 13, {}, false, false, true, "Position poslv Menge Artikelnummer Produkt Kommission Preis Gp Lieferschein leistungsstand", tail4},
        {"offer with long text", 10, revised, false, false, true,
         "p1 p2 Position poslv Menge Abbildung Langtext Artikelnummer Produkt Kommission Preis Gp erhalten_am", tail4},
        {"case shows delivered always", 1111, {}, true, false, true,
         "Position poslv Menge geliefert beschichtet berechnet gefertigt gelasert Werkstoff Artikelnummer Produkt Liefertermin "
         "tats_Liefertermin Kommission Preis Gp oberfläche zeichnung seriennr", tail4},
        {"production order", 2011, {}, false, false, true,
         "p4 p8 Position Menge In_Fertigung Gefertigt Artikelnummer Produkt Bestand Kostenart Kommission Preis Gp", tail4 + u(" intern_lprodstu")},
        {"production order, revised production, production order row", 2011, revised, true, false, true,
         "p4 p8 Position Menge Produktionsmenge In_Fertigung Gefertigt Artikelnummer Produkt Bestand Kostenart Kommission Preis Gp",
         tail4 + u(" intern_lprodstu")},
        {"inquiry", 9, {}, false, false, true, "Position Menge Artikelnummer Produkt Kommission Preis Gp", tail4},
        {"credit note without the sales right", 51, {}, false, false, false, "Position Menge Artikelnummer Produkt Kommission", tail4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpBlocks();
        settings = c.settings;
        salesPrices = c.prices;
        list = listOf({1}, c.production, c.callOff);
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, 1);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shownColumns(*g).join(u' '), u(c.columns));
        // The row set holds the visible columns first, so whatever follows their count is the
        // hidden tail. Several kinds share the tail of four names; the order kinds end in
        // abbildung instead of adt_mdatei.
        EXPECT_EQ(g->rows.names().mid(int(g->columns.size())).join(u' '), c.tail);
        EXPECT_EQ(ids(*g), (std::vector<qint64>{102, 103, 101})) << "by the position number as text";
    }
}

TEST_P(SalesDetail, ValuesStylesColoursAndSums) {
    SetUpBlocks();
    // The delivery note: its positions' delivered state, invoiced red where short, net sum.
    list = listOf({3});
    std::optional<navigator::lists::DetailGrid> g = build(14, 3);
    ASSERT_TRUE(g);
    // The flags are kept per column with one entry per row. Row 0 is position 301, row 1 is 302.
    EXPECT_EQ(g->redCells.value(u("berechnet")), (std::vector<bool>{true, false})) << "3 delivered, none invoiced; 2 of 2";
    EXPECT_DOUBLE_EQ(at(*g, 1, "berechnet").toDouble(), 2.0) << "counted from the invoice by the check";
    EXPECT_EQ(g->redCells.value(u("Preis")), (std::vector<bool>{true, false})) << "unit price 0";
    EXPECT_EQ(at(*g, 1, "auftrag").toString(), u("L-1"));
    // 3 pieces at 0 plus 2 pieces at 2,50 make 5,00.
    EXPECT_EQ(footerOf(*g)[0], "Gesamtsumme : 5,00 €") << "no ticked row: the line-total sum stays";
    EXPECT_TRUE(g->keepCurrent);

    // The order: the check has counted the deliveries; styles, balls, stock, progress.
    settings = {{u("x2_11_Position"), u("T")}, {u("x2_11_Kurzbezeichnung"), u("Gep")}};
    list = listOf({1, 2});
    g = build(11, 1);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(at(*g, 2, "geliefert").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(at(*g, 0, "geliefert").toDouble(), 2.0);
    // Row 0 is complete with 2 of 2, row 1 has 1 ordered and none delivered, and row 2 has 3 of 5.
    // A cell turns red when less was delivered than ordered.
    EXPECT_EQ(g->redCells.value(u("geliefert")), (std::vector<bool>{false, true, true})) << "5 ordered, 3 delivered: red";
    // The line total is red where it is zero: 5 pieces at price 0 in row 2, against 5,00 and 1,25
    // in the other rows.
    EXPECT_EQ(g->redCells.value(u("Gp")), (std::vector<bool>{false, false, true}));
    EXPECT_DOUBLE_EQ(at(*g, 0, "Gp").toDouble(), 5.0);
    EXPECT_TRUE(at(*g, 0, "adz_lf2").toBool());
    EXPECT_FALSE(at(*g, 1, "adz_lf2").toBool()) << "no extension: false";
    EXPECT_DOUBLE_EQ(at(*g, 0, "gepackt").toDouble(), 2.0);
    EXPECT_EQ(at(*g, 0, "Basismaterial").toString(), u("S235"));
    ASSERT_EQ(g->rowStyles.size(), 3u);
    EXPECT_TRUE(g->rowStyles[0].struck);
    EXPECT_TRUE(g->rowStyles[2].darkRed);
    EXPECT_FALSE(g->rowStyles[1].darkRed || g->rowStyles[1].struck);
    EXPECT_EQ(g->columns.at(0).caption, u("Gep"));
    EXPECT_EQ(g->columns.at(0).picture, navigator::lists::DetailPicture::FreeBall);
    // The configured ball takes index 0 and pushes p1 to index 1, where it keeps its own caption.
    EXPECT_EQ(g->columns.at(1).caption, u("BS"));
    // Two ticked orders: the order sums replace the line-total sum.
    g = build(11, 1, {1, 2});
    ASSERT_TRUE(g);
    EXPECT_EQ(footerOf(*g)[0], "Anzahl: 2,00");

    // The screen: price cells red over the dark red row, struck cancelled rows.
    navigator::lists::ResultSet rows = g->rows;
    navigator::lists::DetailTableModel model(rows, *g);
    const int price = int(g->rows.column(u("Preis"))), product = int(g->rows.column(u("Produkt")));
    EXPECT_EQ(model.data(model.index(2, price), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model.data(model.index(2, product), Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    EXPECT_EQ(model.data(model.index(1, product), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(model.data(model.index(0, product), Qt::FontRole).value<QFont>().strikeOut());

    // The invoice: progress as text; a production order: p8 by the stock, proper headers.
    g = build(13, 1);
    ASSERT_TRUE(g);
    // Row 0 is position 102, whose adt_nfort was set to 45.
    EXPECT_EQ(at(*g, 0, "leistungsstand").toString(), u("45,00 %"));
    g = build(2011, 1);
    ASSERT_TRUE(g);
    EXPECT_FALSE(at(*g, 0, "p8").toBool()) << "2 needed, stock 0";
    EXPECT_FALSE(at(*g, 1, "p8").toBool()) << "no master article";
    EXPECT_TRUE(at(*g, 2, "p8").toBool()) << "5 needed, stock 6";
    // Reached over two links: position 101 has article 5, and that article belongs to group 3,
    // named Material.
    EXPECT_EQ(at(*g, 2, "Kostenart").toString(), u("Material"));
    EXPECT_EQ(g->columns.at(4).caption, u("In Fertigung"));
    EXPECT_EQ(g->columns.at(0).caption, u("F")) << "the marker keeps its caption";
    // Position 102 is cancelled and was struck on the order grid, but it is not marked with
    // adt_lprodstu, so here the row stays plain.
    EXPECT_TRUE(g->rowStyles[0].struck == false) << "production orders strike only what the proposal list shows";
}

// The sales sums of the list under the positions: delivery note and invoices with a credit note.
TEST_P(SalesDetail, ListSumsOfTheTickedDocuments) {
    SetUpBlocks();
    struct Case {
        const char* name;
        int type;
        std::vector<qint64> ticked;
        std::vector<std::string> footer;
    };
    // The footers come from the stored documents. Note 3 has net 100, with 19 percent tax 119, and
    // 40 open. Invoice 4 with 200 less credit note 5 with 50 gives 150, and 150 times 1.19 is
    // 178,50. The invoice list leaves the open sum untouched.
    const std::vector<Case> cases = {
        {"a delivery note: net, gross, open, count", 14, {3},
         {"Gesamtsumme : 100,00 €", "Gesamtsumme brutto : 119,00 €", "Restsumme : 40,00 €", "Anzahl : 1", "<keep>", "<keep>"}},
        {"a credit note lowers the invoices' sums", 13, {4, 5},
         {"Gesamtsumme : 150,00 €", "Gesamtsumme brutto : 178,50 €", "<keep>", "Anzahl : 2", "<keep>", "<keep>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list = listOf(c.ticked);
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, c.ticked.front(), c.ticked);
        ASSERT_TRUE(g);
        EXPECT_EQ(footerOf(*g), c.footer);
    }
}

// Moving through the list checks each document once in 10 seconds, never in a picker; a
// delivery booked meanwhile shows once the document is checked again.
TEST_P(SalesDetail, PositionCheckMemory) {
    SetUpBlocks();
    // A hand-driven clock replaces waiting: visit moves it forward, so the 10 second limit can be
    // tested exactly and without delay.
    QDateTime now(QDate(2024, 5, 15), QTime(8, 0), QTimeZone::utc());
    navigator::lists::positionChecks().clock = [&] { return now; };
    list = listOf({1, 2});
    // Advances the clock, then builds, so the seconds are the time since the previous step. For
    // types other than 11 the list is swapped for one holding the document, since build needs its
    // row there, and afterwards the two orders are put back for the following visits.
    const auto visit = [&](int type, qint64 document, int seconds) {
        now = now.addSecs(seconds);
        if (type != 11)
            list = listOf({document});
        ASSERT_TRUE(build(type, document));
        if (type != 11)
            list = listOf({1, 2});
    };
    // Adds a delivery position to note 3 without touching the stored count of the order position.
    // The new quantity therefore shows in delivered() only after a check has counted again.
    const auto book = [&](qint64 id, int qty, qint64 from = 101) {
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nadtid2) VALUES (?, 3, '9', ?, ?)"), {id, qty, from});
    };
    // Seconds since the start: order 1 is checked at 0 and visited at 4, too soon for a new check.
    // At 24 the time is up, but the document has not changed. After order 2 at 25, the return at
    // 26 counts again and finds 3 plus 1.
    visit(11, 1, 0);
    EXPECT_DOUBLE_EQ(delivered(101), 3.0);
    book(303, 1);  // on a second workstation
    visit(11, 2, 2);
    visit(11, 1, 2);
    EXPECT_DOUBLE_EQ(delivered(101), 3.0) << "A -> B -> A within 10 s: A is not checked again";
    visit(11, 1, 20);
    EXPECT_DOUBLE_EQ(delivered(101), 3.0) << "the same document rebuilt: no check";
    visit(11, 2, 1);
    visit(11, 1, 1);
    EXPECT_DOUBLE_EQ(delivered(101), 4.0) << "back after more than 10 s: checked again";

    // A list of another type forgets the checks.
    book(304, 1);
    // Order 1 was last checked 2 seconds before the visit that follows, which alone would suppress
    // a new check. The count of 5 shows that the other list type in between emptied the memory.
    visit(27, 9, 1);
    visit(11, 1, 1);
    EXPECT_DOUBLE_EQ(delivered(101), 5.0);

    // In a picker no check, but the current document follows.
    book(305, 1);
    mainWindow = false;
    // Steps of 30 seconds would be long enough for a check in the main window, so the unchanged 5
    // is due to the picker alone.
    visit(11, 2, 30);
    visit(11, 1, 30);
    EXPECT_DOUBLE_EQ(delivered(101), 5.0);
    EXPECT_EQ(navigator::lists::positionChecks().current(), 1);
    mainWindow = true;

    // A failed check is not remembered: the next visit tries again, the positions show meanwhile.
    book(306, 2, 201);
    // Replaces the check with one that throws. The error must stay inside the refresh: the grid
    // still comes back with the single position of order 2, and the stored count remains 0.
    navigator::lists::positionChecks().check = [](db::Database&, qint64) { throw std::runtime_error("gesperrt"); };
    now = now.addSecs(30);
    const std::optional<navigator::lists::DetailGrid> failed = build(11, 2);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->rows.rowCount(), 1);
    EXPECT_DOUBLE_EQ(delivered(201), 0.0);
    // An empty function brings back the built-in check, as the count of 2 at the end shows.
    navigator::lists::positionChecks().check = nullptr;
    // Order 1 is visited in between because rebuilding the same document does not check it. Order
    // 2 is then reached 2 seconds after the failure, so a remembered failure would have left the
    // count at 0.
    visit(11, 1, 1);
    visit(11, 2, 1);
    EXPECT_DOUBLE_EQ(delivered(201), 2.0);
}

// The production stages: tracked stages in table order, ball columns after p7, their number
// columns after gefertigt, names that serve as column names while the headers keep the text.
TEST_P(SalesDetail, ProductionStages) {
    SetUpBlocks();
    db->exec(u("INSERT INTO fertigungsstufe (fer_nid, fer_cbez, fer_ckurz, fer_lnachverfolgen) VALUES (?, ?, ?, ?)"), {1, u("Sägen"), u("SÄ"), true});
    // Stage 2 is not tracked, so neither a ball nor number columns for it may appear among the
    // expected names.
    db->exec(u("INSERT INTO fertigungsstufe (fer_nid, fer_cbez, fer_ckurz, fer_lnachverfolgen) VALUES (?, ?, ?, ?)"), {2, u("Lackieren"), u("LA"), false});
    db->exec(u("INSERT INTO fertigungsstufe (fer_nid, fer_cbez, fer_ckurz, fer_lnachverfolgen) VALUES (?, ?, ?, ?)"),
             {3, u("x\"; DROP TABLE auftrag; --"), u("BK"), true});
    // The only progress row belongs to position 101 and stage 3: finished, 4 pieces done, 1 in
    // work. The other rows show the defaults for missing progress.
    db->exec(u("INSERT INTO fertstufe_pos (fep_nid, fep_nadtid, fep_nfertid, fep_lfertig, fep_nistfertig, fep_ninfert) VALUES (?, ?, ?, ?, ?, ?)"),
             {1, 101, 3, true, 4, 1});
    settings = {{u("neueFertigungsstufen"), u("1")}};
    std::optional<navigator::lists::DetailGrid> g = build(11, 1);
    ASSERT_TRUE(g && g->shown);
    // Ball columns are named after the stage id, number columns after the stage name as
    // stageColumnName derives it. The indexes 5 and 18 used below are nferid1 and the finished
    // count of stage 3 in this order, so inserting a column means adjusting them.
    EXPECT_EQ(shownColumns(*g).join(u' '),
              u("p1 p2 p4 p6 p7 nferid1 nferid3 Position poslv Menge Abbildung gepackt geliefert beschichtet berechnet gefertigt "
                "Sägen_fertig in_Sägen x_DROP_TABLE_auftrag_fertig in_x_DROP_TABLE_auftrag gelasert Artikelnummer Produkt Liefertermin "
                "tats_Liefertermin Kommission Preis Gp oberfläche Basismaterial ProdTyp zeichnung seriennr"));
    EXPECT_EQ(g->columns.at(5).caption, u("SÄ"));
    EXPECT_EQ(g->columns.at(5).toolTip, u("Sägen abgeschlossen"));
    EXPECT_EQ(g->columns.at(18).caption, u("X\"; DROP TABLE auftrag; --_fertig")) << "the header keeps the stage's text";
    EXPECT_TRUE(at(*g, 2, "nferid3").toBool());
    EXPECT_FALSE(at(*g, 0, "nferid3").toBool()) << "no progress row: false";
    EXPECT_DOUBLE_EQ(at(*g, 2, "x_DROP_TABLE_auftrag_fertig").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(at(*g, 2, "in_x_DROP_TABLE_auftrag").toDouble(), 1.0);
    // The nine documents inserted by SetUp must all still be there.
    EXPECT_EQ(db->scalar(u("SELECT COUNT(*) FROM auftrag")).toInt(), 9) << "a stage name is never part of a statement";
    // Other kinds show nothing of the stages.
    g = build(14, 1);
    ASSERT_TRUE(g);
    EXPECT_FALSE(shownColumns(*g).join(u' ').contains(u("nferid")));
}

// Drawings of the offer's positions, with the picture for positions without one; the first
// position with a drawing but no construction data leaves the column plain and nothing else.
TEST_P(SalesDetail, DrawingsOfThePositions) {
    SetUpBlocks();
    // Holds both pictures and deletes them when the test ends.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(program.filePath(u("zeichnung.png"))));
    QImage grey(10, 10, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    ASSERT_TRUE(grey.save(program.filePath(u("notkalk.png"))));
    // The substitute picture notkalk.png is looked up in this directory. The path lives in the
    // shared application context, so the test empties it again at its end.
    frame::appContext().paths.cdefpath = program.path();
    // Position 101 gets both a drawing file and a value in adt_mlogi, which counts as its
    // construction data. The second half of the test blanks the latter alone.
    db->exec(u("UPDATE auftragdetail SET adt_mdatei = ?, adt_mlogi = 'K1' WHERE adt_nid = 101"), {program.filePath(u("zeichnung.png"))});
    std::optional<navigator::lists::DetailGrid> g = build(10, 1);
    ASSERT_TRUE(g);
    // The index is used again after the second build, which yields the same columns in the same
    // order.
    const int picture = int(g->rows.column(u("Abbildung")));
    EXPECT_EQ(g->columns.at(std::size_t(picture)).picture, navigator::lists::DetailPicture::File);
    EXPECT_EQ(g->columns.at(std::size_t(picture)).width, 350);
    // The drawing of 40 by 20 has to fit 350 by 200. The width allows a factor of 8.75 and the
    // height 10, so the smaller one applies and gives 350 by 175.
    EXPECT_EQ(g->rowHeight, 200);
    {
        navigator::lists::ResultSet rows = g->rows;
        navigator::lists::DetailTableModel model(rows, *g);
        const QImage drawing = model.data(model.index(2, picture), Qt::DecorationRole).value<QImage>();
        const QImage fallback = model.data(model.index(0, picture), Qt::DecorationRole).value<QImage>();
        EXPECT_EQ(drawing.size(), QSize(350, 175)) << "stretched keeping its proportions";
        EXPECT_EQ(drawing.pixelColor(10, 10), QColor(Qt::red));
        EXPECT_EQ(fallback.pixelColor(5, 5), QColor(Qt::gray));
    }

    // No construction data: a plain column, the other dressing and the sums stay.
    db->exec(u("UPDATE auftragdetail SET adt_mlogi = '' WHERE adt_nid = 101"));
    g = build(10, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->columns.at(std::size_t(picture)).picture, navigator::lists::DetailPicture::None);
    // A height of 0 means the grid asks for no special row height once the pictures are gone.
    EXPECT_EQ(g->rowHeight, 0);
    EXPECT_EQ(g->columns.at(0).caption, u("PA")) << "the ball columns stay";
    EXPECT_EQ(g->redCells.value(u("Preis")), (std::vector<bool>{false, false, true}));
    // 5,00 for 102, 1,25 for 103 and nothing for 101. The cancelled position 102 counts in this
    // sum.
    EXPECT_EQ(footerOf(*g)[0], "Gesamtsumme : 6,25 €");
    frame::appContext().paths.cdefpath.clear();
}

// The position filter of the order list, the multiple-choice picker over the ticked orders, a
// template's invoices and an entry that points to nothing.
TEST_P(SalesDetail, RowsPerChoice) {
    SetUpBlocks();
    filterpos = 2;
    std::optional<navigator::lists::DetailGrid> g = build(11, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(ids(*g), (std::vector<qint64>{103})) << "only internal positions";
    filterpos = 3;
    g = build(11, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(ids(*g), (std::vector<qint64>{102, 101}));

    // The filter is deliberately left at 3, which would hide the internal position 103. Its
    // presence in the result shows that the picker over several orders ignores the filter.
    multiChoice = true;
    mainWindow = false;
    list = listOf({1, 2});
    g = build(11, 2, {2, 1});
    ASSERT_TRUE(g);
    EXPECT_EQ(ids(*g), (std::vector<qint64>{201, 102, 103, 101})) << "every ticked order, the filter not applied";
    // The picker puts a tick column and the order number in front of the usual columns. The number
    // comes from the document list, where listOf wrote "A-" and the id.
    EXPECT_EQ(shownColumns(*g).mid(0, 3).join(u' '), u("auswahl nr p1"));
    EXPECT_EQ(at(*g, 0, "nr").toString(), u("A-2"));
    EXPECT_EQ(at(*g, 1, "nr").toString(), u("A-1"));
    EXPECT_TRUE(at(*g, 0, "auswahl").toBool());
    EXPECT_EQ(g->columns.at(0).caption, QString());
    {
        navigator::lists::ResultSet rows = g->rows;
        navigator::lists::DetailTableModel model(rows, *g);
        EXPECT_TRUE(model.columns().at(0).tick);
    }
    // The flags are members read by each build, so they go back to the defaults before the next
    // case.
    multiChoice = false;
    mainWindow = true;
    filterpos = 1;

    // For a template the rows are whole invoices, those whose auf_ndach is 50, so the row id is a
    // document id and not a position id.
    list = listOf({50});
    g = build(53, 50);
    ASSERT_TRUE(g);
    EXPECT_EQ(shownColumns(*g).join(u' '), u("Rechnung Datum Kunde wert"));
    ASSERT_EQ(g->rows.rowCount(), 3);
    EXPECT_EQ(at(*g, 0, "Rechnung").toString(), u("R-2"));
    EXPECT_EQ(at(*g, 0, "Kunde").toString(), u("MÜLLER"));
    EXPECT_EQ(at(*g, 2, "Kunde").toString(), QString()) << "no address: blank";
    EXPECT_DOUBLE_EQ(at(*g, 1, "wert").toDouble(), 30.0);
    EXPECT_EQ(g->rows.id(0), 51);

    list = listOf({999});
    // The id stands in the list, so a row is found, but no document exists for it. The block still
    // counts as shown.
    g = build(11, 999);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(g->rows.rowCount(), 0) << "an id that points to nothing: an empty grid";
}

// The article list -3002 with the revised production: the open order positions of the article,
// a production order's only when the production proposal list holds it; open quantities are
// never summed as an amount.
TEST_P(SalesDetail, OpenOrderPositionsOfAnArticle) {
    SetUpBlocks();
    doc(6, 11, "P-1", 0, 0, 0, 0, 0, QDate(2024, 6, 1));
    // Turns document 6 into a production order. Of its two positions only 602 is marked with
    // adt_lprodstu, so 601 must be left out.
    db->exec(u("UPDATE auftrag SET auf_lprod = ? WHERE auf_nid = 6"), {true});
    pos(601, 6, "1", 4, "0", 0, 0);
    pos(602, 6, "2", 3, "0", 0, 0);
    db->exec(u("UPDATE auftragdetail SET adt_lprodstu = ? WHERE adt_nid = 602"), {true});
    // The match runs over adt_nartid, whereas pos fills adt_nartid2. Position 201 has no article
    // in the latter and still has to be found.
    db->exec(u("UPDATE auftragdetail SET adt_nartid = 5 WHERE adt_nid IN (101, 201, 601, 602)"));
    // The stored count of 1 gives 5 less 1, so 4 open; the 3 pieces on the delivery note are not
    // counted for this list. The date in year 1 stands for no date, so the order's own date of 1
    // May takes its place.
    db->exec(u("UPDATE auftragdetail SET adt_ngeliefert = 1, adt_dldate = '0001-01-01' WHERE adt_nid = 101"));
    list = navigator::lists::ResultSet({u("interne_id")}, {K::Integer}, 0);
    list.setRows({{qint64(5)}});
    EXPECT_FALSE(build(-3002, 5)->shown) << "without the revised production no block";
    settings = {{u("Änderungen Produktion"), u("1")}};
    const std::optional<navigator::lists::DetailGrid> g = build(-3002, 5);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(shownColumns(*g).join(u' '), u("Typ Auftrag Position Menge Geliefert Offen Liefertermin"));
    // Sorted before comparing, and looked up by id in the loop below, so the test does not depend
    // on the row order of this grid.
    std::vector<qint64> found = ids(*g);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<qint64>{101, 201, 602}));
    for (int r = 0; r < g->rows.rowCount(); ++r) {
        SCOPED_TRACE(g->rows.id(r));
        if (g->rows.id(r) == 101) {
            EXPECT_EQ(at(*g, r, "Typ").toString(), u("Vertriebsauftrag")) << "padded to 20, the end trimmed as in every text column";
            EXPECT_DOUBLE_EQ(at(*g, r, "Offen").toDouble(), 4.0);
            EXPECT_EQ(at(*g, r, "Liefertermin").toDate(), QDate(2024, 5, 1)) << "the document's date without the position's";
        }
        if (g->rows.id(r) == 602) {
            EXPECT_EQ(at(*g, r, "Typ").toString(), u("Produktionsauftrag"));
        }
    }
    EXPECT_FALSE(g->openIsAmount);
}

// Runs each test of the fixture once per engine that test::engines() returns, with the engine in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, SalesDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
