/*
 * Checks the rows, columns, footers and double-click targets that refreshgrid2 yields for
 * production movements, stock on a place and a bill of material, without opening a window. SetUp
 * fills a scratch database with fixed rows, many of which are there to be kept or dropped by a
 * single condition. Each test first sets the master list with listOf and then calls build, which
 * hands that list, its first row and a fixed date to refreshgrid2. The grid that comes back is
 * compared as text, hidden key columns included.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailActions.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailRegistration.h"

#include <gtest/gtest.h>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The stock blocks on one tiny tenant: movements of two machines and two workers, three stock
// places in a chain, and one order bill of material.
class StockDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    // Runs anew for each test and engine on its own scratch database, which is why the rows can
    // use fixed ids.
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"lagerbewegungen", "artikel", "arbeitsschritte", "person", "lagerplatz", "lagerpl2", "artlager",
                                       "mengeneinheit", "bestelldetails", "bestell", "stueckliste"});
        exec("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_neinid) VALUES (1, 'A-1', 'Welle', 1), (2, 'A-2', 'Mutter', 2)");
        exec("INSERT INTO arbeitsschritte (arb_nid, arb_ckbez) VALUES (3, 'Drehbank'), (4, 'Fräse')");
        exec("INSERT INTO person (per_nid, per_cname) VALUES (5, 'meier'), (6, 'schulz')");
        exec("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stück'), (2, 'kg')");
        //     id   art arb per  date          qty
        move(101, 1, 3, 5, QDate(2024, 5, 10), 4);
        // Lies in 2024 but not in May, so the year blocks keep it and the month blocks drop it. It
        // is older than 101 despite its higher id, so the expected lists tell an order by date
        // from an order by id.
        move(102, 1, 3, 5, QDate(2024, 4, 30), -2);
        // From the year before, so only the two blocks without a period, -6100 and -6130, show it.
        move(103, 1, 3, 5, QDate(2023, 12, 1), 1);
        // Same worker on another machine: part of the lists per worker, absent from those per
        // machine.
        move(104, 1, 4, 5, QDate(2024, 5, 11), 7);
        // The reverse case, same machine but another worker: part of the lists per machine only.
        move(105, 1, 3, 6, QDate(2024, 5, 12), 3);
        // Fits machine, worker and month but belongs to article 2, so it is in none of the
        // expected lists.
        move(106, 2, 3, 5, QDate(2024, 5, 13), 8);
        // It is missing even from the lists per machine, where the worker is no condition: a
        // movement shows only if its person row exists.
        move(107, 1, 3, 99, QDate(2024, 5, 14), 9);  // a person that does not exist

        // Halle 1 holds Regal 2, which holds Fach 3.
        exec("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (1, 'Halle'), (2, 'Regal'), (3, 'Fach')");
        // la2_nlagid is the outer place and la2_nlagid2 the one inside it, so (1, 2) puts Regal
        // into Halle.
        exec("INSERT INTO lagerpl2 (la2_nid, la2_nlagid, la2_nlagid2) VALUES (1, 1, 2), (2, 2, 3)");
        // Lots 1 and 2 differ only in their id and must come out as one row. Lot 5 lies in Fach
        // and must not appear for Regal, since the lookup goes up the chain and not down.
        exec("INSERT INTO artlager (ala_nid, ala_nlagid, ala_nartid, ala_nbestand, ala_cser, ala_ctext) VALUES "
             "(1, 1, 1, 5, 'S1', 'Los'), (2, 1, 1, 5, 'S1', 'Los'), (3, 2, 2, -1, '', ''), (4, 2, 1, 0, 'leer', ''), (5, 3, 1, 9, 'unten', '')");
        exec("INSERT INTO bestell (bes_nid, bes_nextid, bes_nstatus) VALUES (1, 'B-100', 0), (2, 'A-200', 1)");
        // Only position 1 passes: it has no article, has stock left and belongs to a purchase
        // order with status 0. Position 2 fails by the status 1 of its order, 3 by its article and
        // 4 by its stock of 0.
        exec("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nartid, bdt_nlplid, bdt_nbestand, bdt_neinid2, bdt_mpos, bdt_ccharge) VALUES "
             "(1, 1, 0, 2, 5, 2, 'Blech\nzweite Zeile', 'C7'), (2, 2, 0, 2, 5, 2, 'Anfrage', ''), (3, 1, 1, 2, 5, 2, 'mit Artikel', ''), "
             "(4, 1, 0, 2, 0, 2, 'verbraucht', '')");

        // Row 4 belongs to list 41 and must not show up in list 40. Row 1 has an article, whose
        // name Welle wins over 'ignoriert'. Rows 2 and 3 share stu_nsort 1 and come out as 05
        // before 10, against the order of their ids. The 90 characters in row 5 reach past the cut
        // at 80.
        exec("INSERT INTO stueckliste (stu_nid, stu_nst2id, stu_nsort, stu_cpos, stu_nmenge, stu_nuartid, stu_cartbez, stu_ngew, stu_npreis, "
             "stu_cteil, stu_mbem, stu_ndispid, stu_cabmess) VALUES "
             "(1, 40, 2, '20', 2.25, 1, 'ignoriert', 1.255, 3.33, 'Z-2', '', 3, '30x2'), "
             "(2, 40, 1, '10', 1, 0, 'Blech 5mm', 0, 4, 'Z-1', 'Notiz\nzwei', 0, ''), "
             "(5, 40, 3, '30', 1, 0, 'lang', 0, 0, '', '" + std::string(90, 'n') + "', 0, ''), "
             "(3, 40, 1, '05', 3, 0, 'Bolzen', 0.5, 1, '', '', 1, ''), "
             "(4, 41, 1, '01', 1, 0, 'andere Liste', 0, 1, '', '', 0, '')");
        navigator::lists::registerDetailServices();
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    }
    // The registered blocks and the environment variable belong to the process, so both are taken
    // back here; the scratch database goes with the fixture's members.
    void TearDown() override {
        navigator::lists::clearDetailBlocks();
        qunsetenv("MIVO_SHIPPED_DATA_DIR");
    }
    void exec(const std::string& sql) { db->exec(QString::fromStdString(sql)); }
    // The day is bound as a QDate, so no date literal has to suit every engine.
    void move(qint64 id, qint64 art, qint64 arb, qint64 per, QDate day, int qty) {
        db->exec(u("INSERT INTO lagerbewegungen (lag_nid, lag_nartid, lag_narbid, lag_nuser, lag_dldate, lag_nmenge) VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, art, arb, per, day, qty});
    }

    // A list with the columns the blocks read; its first row is the current one.
    void listOf(const std::vector<std::pair<const char*, K>>& columns, const std::vector<std::vector<QVariant>>& values) {
        // interne_id is added behind the given columns, so each row needs one value more than
        // there are columns. With no columns a row is just the id, such as {40}.
        QStringList names;
        std::vector<K> kinds;
        for (const auto& [n, k] : columns) {
            names << u(n);
            kinds.push_back(k);
        }
        names << u("interne_id");
        kinds.push_back(K::Integer);
        // The last argument is the index of interne_id and has to be taken after that name was
        // added: eight given columns put it at index 8.
        list = navigator::lists::ResultSet(names, kinds, int(names.size()) - 1);
        list.setRows(std::vector<std::vector<QVariant>>(values));
    }
    // The request points to the member list and takes its row 0, so listOf has to run first and
    // supply at least one row.
    std::optional<navigator::lists::DetailGrid> build(int type, std::vector<qint64> ticked, bool prices = true) {
        navigator::lists::DetailRequest r;
        r.db = db.get();
        r.typeCode = type;
        r.list = &list;
        r.row = 0;
        r.ticked = std::move(ticked);
        // A fixed day keeps the month and year blocks independent of the clock.
        r.date = QDate(2024, 5, 15);
        r.purchasePrices = prices;
        // Answers every setting with the caller's own fallback, so the blocks run on their
        // defaults.
        r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
        return navigator::lists::refreshgrid2(r);
    }
    static QStringList shown(const navigator::lists::DetailGrid& g) {
        QStringList out;
        for (const navigator::lists::DetailColumn& c : g.columns)
            out << c.name;
        return out;
    }
    // The hidden columns are the last hiddenTail names: with 12 names and a tail of 6 these are
    // the indexes 6 to 11.
    static QStringList hidden(const navigator::lists::DetailGrid& g) { return g.rows.names().mid(g.rows.names().size() - g.hiddenTail); }
    // Each row as its cells' texts joined by "|".
    static QStringList rowsOf(const navigator::lists::DetailGrid& g) {
        QStringList out;
        for (int r = 0; r < g.rows.rowCount(); ++r) {
            QStringList cells;
            // Goes over all names and not just the shown columns, so the hidden keys are compared
            // too. A null value becomes an empty text between two bars.
            for (int c = 0; c < g.rows.names().size(); ++c) {
                const QVariant& v = g.rows.value(r, c);
                cells << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

    // Declared before db, because members are destroyed in reverse order: the connection has to
    // close before its scratch database goes.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
};

TEST_P(StockDetail, ProductionMovementsPerMachineOrWorkerAndPeriod) {
    // The ninth value of each row is its interne_id. Row 2 is full of 100s, so a total that took
    // in this unticked row would stand out at once.
    listOf({{"auswahl", K::Logical}, {"interne_nartid", K::Integer}, {"interne_arbidd", K::Integer}, {"interne_nperid", K::Integer},
            {"Preis", K::Number}, {"Zugang", K::Number}, {"Abgang", K::Number}, {"Differenz", K::Number}},
           {{true, qint64(1), qint64(3), qint64(5), 10.5, 5.0, 2.0, 3.0, qint64(1)},
            {false, qint64(2), qint64(3), qint64(5), 100.0, 100.0, 100.0, 100.0, qint64(2)},
            {true, qint64(2), qint64(4), qint64(6), 2.0, 1.0, 0.0, 1.0, qint64(3)}});
    struct Case {
        int type;
        std::vector<qint64> movements;
    };
    // The first row: article 1 on machine 3, or article 1 of worker 5; the month and year of 15 May 2024.
    const std::vector<Case> cases = {
        {-6100, {103, 102, 101, 105}}, {-6110, {102, 101, 105}}, {-6120, {101, 105}},
        {-6130, {103, 102, 101, 104}}, {-6140, {102, 101, 104}}, {-6150, {101, 104}},
    };
    // The first three codes go by article and machine, the last three by article and worker.
    // Within each three the period narrows from none to the year and then to the month.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // 1 and 3 are ids of list rows, not of movements.
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, {1, 3});
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g).join(u' '), u("Artikel Kurzbezeichnung Maschine Werker Datum Menge"));
        EXPECT_EQ(hidden(*g).join(u' '), u("interne_narbid interne_nuser interne_nartikel interne_lagid art_nid arb_nid"));
        std::vector<qint64> ids;
        for (int r = 0; r < g->rows.rowCount(); ++r)
            ids.push_back(g->rows.id(r));
        EXPECT_EQ(ids, c.movements);
        // The totals of the ticked list rows, not of the movements shown.
        EXPECT_EQ(g->footer[0]->simplified(), u("Preis : 12,50 €"));
        // From list rows 1 and 3: Zugang 5 + 1 = 6, Abgang 2 + 0 = 2, Differenz 3 + 1 = 4, and for
        // the Preis above 10.5 + 2 = 12.50.
        EXPECT_EQ(g->footer[1]->simplified(), u("Zugang : 6,00 Stk"));
        EXPECT_EQ(g->footer[2]->simplified(), u("Abgang : 2,00 Stk"));
        EXPECT_EQ(g->footer[3]->simplified(), u("Differenz : 4,00 Stk"));
    }
    // auswahl is still true in rows 1 and 3, yet the totals fall to 0: the ticked ids of the
    // request count, not that column. The movements still appear, as they depend on the current
    // row.
    const std::optional<navigator::lists::DetailGrid> g = build(-6120, {});
    ASSERT_TRUE(g);
    // Six shown cells, then the six hidden keys in the order checked above: machine 3, worker 5,
    // article 1, movement 101, then article 1 and machine 3 once more.
    EXPECT_EQ(rowsOf(*g).first(), u("A-1|Welle|Drehbank|meier|2024-05-10|4|3|5|1|101|1|3"));
    EXPECT_EQ(g->footer[0]->simplified(), u("Preis : 0,00 €")) << "nothing ticked";
    EXPECT_EQ(g->footer[3]->simplified(), u("Differenz : 0,00 Stk"));
    // The movements are no positions: a double click opens nothing.
    navigator::lists::DetailContext ctx;
    ctx.typeCode = -6120;
    EXPECT_EQ(navigator::lists::detailDoubleClick(g->rows, 0, {}, ctx).kind, navigator::lists::DetailOpen::Kind::Nothing);
}

TEST_P(StockDetail, StockOnAPlaceAndThePlacesItBelongsTo) {
    struct Case {
        const char* name;
        qint64 place;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"Regal shows Halle's stock, not Fach's; a lot with 0 is left out, a negative one stays; duplicates once, by unit",
         2,
         {u("-1|kg|Regal|Mutter|||2"), u("5|kg|Regal|Blech|C7|B-100|0"), u("5|Stück|Halle|Welle|S1|Los|1")}},
        {"the top place only its own", 1, {u("5|Stück|Halle|Welle|S1|Los|1")}},
        {"a place that points to nothing", 77, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list has no column but interne_id, so the id of the current row is itself the place
        // looked up.
        listOf({}, {{c.place}});
        const std::optional<navigator::lists::DetailGrid> g = build(7, {});
        // An empty result still counts as shown: place 77 gives no rows, but the grid keeps its
        // columns.
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g).join(u' '), u("menge Mengeneinheit lagerort artikel seriennr details"));
        EXPECT_EQ(hidden(*g), QStringList{u("art_nid")});
        // The unit of a lot comes from its article, that of a purchase position from bdt_neinid2.
        // Of the two lines in bdt_mpos only the first, Blech, appears, and the 0 at the end of
        // that row says that it has no article.
        EXPECT_EQ(rowsOf(*g), c.rows);
    }
    // A double click opens the lot's article; the free-text position opens nothing.
    listOf({}, {{qint64(2)}});
    std::optional<navigator::lists::DetailGrid> g = build(7, {});
    ASSERT_TRUE(g);
    navigator::lists::DetailContext ctx;
    ctx.typeCode = 7;
    // Row 2 is the Welle from Halle with art_nid 1, which becomes the form's argument. Row 1,
    // tried further down, is the Blech with art_nid 0.
    navigator::lists::DetailOpen open = navigator::lists::detailDoubleClick(g->rows, 2, {}, ctx);
    ASSERT_EQ(open.kind, navigator::lists::DetailOpen::Kind::Form);
    EXPECT_EQ(open.call.form, u("artikel"));
    EXPECT_EQ(open.call.args, QVariantList{qint64(1)});
    EXPECT_EQ(navigator::lists::detailDoubleClick(g->rows, 1, {}, ctx).kind, navigator::lists::DetailOpen::Kind::Nothing);

    listOf({}, {{qint64(0)}});
    g = build(7, {});
    // A grid does come back here, only with its shown flag off, so the optional alone does not
    // tell whether there is anything to show.
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->shown) << "a row without entry id has no details";
}

TEST_P(StockDetail, OrderBillOfMaterialUnderThePriceRight) {
    listOf({}, {{qint64(40)}});
    struct Case {
        bool prices;
        const char* columns;
        QStringList rows;
    };
    // Weight and total are the quantity times the unit value, rounded to two places: for position
    // 20, 2.25 * 1.255 = 2.82375 gives 2.82 and 2.25 * 3.33 = 7.4925 gives 7.49. stu_ndispid 1
    // appears as E, 3 as K and 0 as nothing. The last field is the hidden stu_nid, which is why 05
    // ends in 3.
    const std::vector<Case> cases = {
        {true, "Pos Menge artikel Abmessungen Werkstoff NORM Zeugnis Dispo Bearbeitungen gesamtgewicht Notiz Gesamt Zgnr",
         {u("05|3|Bolzen|||||E||1.5|") + u("|3||3"),
          u("10|1|Blech 5mm|||||||0|") + u("Notiz|4|Z-1|2"),
          u("20|2.25|Welle|30x2||||K||2.82|") + u("|7.49|Z-2|1"),
          u("30|1|lang|||||||0|") + QString(80, u'n') + u("|0||5")}},
        {false, "Pos Menge artikel Abmessungen Werkstoff NORM Zeugnis Dispo Bearbeitungen gesamtgewicht Notiz Zgnr",
         {u("05|3|Bolzen|||||E||1.5|") + u("||3"),
          u("10|1|Blech 5mm|||||||0|") + u("Notiz|Z-1|2"),
          u("20|2.25|Welle|30x2||||K||2.82|") + u("|Z-2|1"),
          u("30|1|lang|||||||0|") + QString(80, u'n') + u("||5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prices);
        // Without the price right the Gesamt column is gone altogether and not just empty, so Zgnr
        // follows directly on Notiz.
        const std::optional<navigator::lists::DetailGrid> g = build(9500, {}, c.prices);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g).join(u' '), u(c.columns));
        EXPECT_EQ(hidden(*g), QStringList{u("stu_nid")});
        EXPECT_EQ(rowsOf(*g), c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
