/*
 * Checks the detail shown for an article in the order proposals and the order date calculation
 * behind it. The grid has two forms: with the revised production and box 1 both on it lists the
 * open demand from sales and production orders, and in the other combinations tested here it is
 * the article's purchase history. build makes a one-row list and a request, registers the block
 * under test alone and runs refreshgrid2. The tests then compare columns of the returned grid as
 * joined strings.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailArticleDemand.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"

#include <gtest/gtest.h>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(OrderDate, CountedBackOverWorkingDays) {
    const QDate monday(2019, 1, 7);
    const QSet<QDate> newYear = {QDate(2019, 1, 1), QDate(2019, 1, 2)};
    struct Case {
        const char* name;
        QDate start;
        int days;
        QSet<QDate> holidays;
        QDate expected;
    };
    // From Monday 7 January, three days back run over Friday 4, Thursday 3 and Wednesday 2. With 1
    // and 2 January off, the third day moves on to Monday 31 December 2018.
    const std::vector<Case> cases = {
        {"three days back from a Monday", monday, 3, {}, QDate(2019, 1, 2)},
        {"holidays skipped, into the year before", monday, 3, newYear, QDate(2018, 12, 31)},
        {"the weekend skipped, the start day not counted", monday, 1, {}, QDate(2019, 1, 4)},
        {"no replenishment time: no date", monday, 0, {}, QDate()},
        {"a negative time: the start itself", monday, -2, {}, monday},
        {"no start: no date", QDate(), 3, {}, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(navigator::lists::orderDateBefore(c.start, c.days, c.holidays), c.expected);
    }
}

// The order proposals' detail on both engines: a sales and a production order holding the
// article, and its purchase orders.
class DemandDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"artikel", "auftrag", "auftragdetail", "adtzusatz", "feiertag", "bestell", "bestelldetails"});
        db->exec(u("INSERT INTO artikel (art_nid, art_nnr, art_nfert) VALUES (5, 'S-5', 0)"));
        // auf_lprod tells the sales order 1 from the production order 2. Their dates stand in for
        // positions without their own: position 11 takes both from document 1, while position 21
        // takes the delivery date from document 2 but keeps its own begin of 10 January.
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_lprod, auf_cfaufnr, auf_dldate, auf_dvon) VALUES (?, 11, ?, ?, ?, ?)"),
                 {1, false, u("A-1"), QDate(2019, 1, 7), QDate(2019, 1, 2)});
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_lprod, auf_cfaufnr, auf_dldate, auf_dvon) VALUES (?, 11, ?, ?, ?, ?)"),
                 {2, true, u("P-1"), QDate(2019, 2, 1), QDate(2019, 1, 21)});
        //       id doc  pos   qty deliv made  delivery           begin
        position(11, 1, "001", 10, 4, 0, QVariant(), QVariant());
        position(12, 1, "002", 3, 3, 0, QVariant(), QVariant());  // delivered: no demand
        position(21, 2, "001", 5, 0, 2, QVariant(), QDate(2019, 1, 10));
        // Order 3 has bes_nstatus 4 and must stay out of the history; with the latest order date
        // it would otherwise come first.
        db->exec(u("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_dbdate, bes_dldate) VALUES "
                   "(1, 0, 'B-1', '2024-03-01', '2024-03-10'), (2, 0, 'B-2', '2024-04-01', '2024-04-20'), (3, 4, 'R-1', '2024-04-15', '2024-04-30')"));
        db->exec(u("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nartid, bdt_nmenge, bdt_nmenge2, bdt_npreis) VALUES "
                   "(31, 1, 5, 10, 10, 2.5), (32, 2, 5, 8, 3, 1.25), (33, 3, 5, 1, 0, 1), (34, 1, 6, 1, 0, 1)"));
        db->exec(u("UPDATE bestelldetails SET bdt_dldate2 = '2024-03-08' WHERE bdt_nid = 31"));
    }
    void position(qint64 id, qint64 doc, const char* nr, int qty, int delivered, int made, const QVariant& delivery, const QVariant& begin) {
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid, adt_npos, adt_nmenge, adt_ngeliefert, adt_ngefertigt) "
                   "VALUES (?, ?, 5, ?, ?, ?, ?)"),
                 {id, doc, u(nr), qty, delivered, made});
        // Dates left out stay the empty date.
        if (!delivery.isNull())
            db->exec(u("UPDATE auftragdetail SET adt_dldate = ? WHERE adt_nid = ?"), {delivery, id});
        if (!begin.isNull())
            db->exec(u("UPDATE auftragdetail SET adt_dvon = ? WHERE adt_nid = ?"), {begin, id});
    }
    // revised and box1 choose between the two forms; wbz is the replenishment time in days and may
    // be null. The block registry is global, so it is cleared before and after: a block left in it
    // could take part in a build that is meant to test this one alone.
    std::optional<navigator::lists::DetailGrid> build(bool revised, bool box1, const QVariant& wbz, bool prices = true) {
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerDetailBlock(navigator::lists::articleDemandBlock());
        // Kept in a member because the request holds a pointer to it.
        list = navigator::lists::ResultSet({u("art_nwbz"), u("interne_id")}, {K::Integer, K::Integer}, 1);
        list.setRows({{wbz, qint64(5)}});
        navigator::lists::DetailRequest r;
        r.typeCode = -3001;
        r.list = &list;
        r.row = 0;
        r.box1 = box1;
        // A fixed day keeps the overdue flags from depending on the date of the run.
        r.today = QDate(2024, 5, 15);
        r.setting = [revised](const QString& key, const QString& fallback, const QString&) {
            return key == u("Änderungen Produktion") ? (revised ? u("1") : u("0")) : fallback;
        };
        r.db = db.get();
        r.purchasePrices = prices;
        std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        navigator::lists::clearDetailBlocks();
        return g;
    }
    // Dates become ISO text and nulls empty text, so two rows without a date read as "|".
    static QString column(const navigator::lists::DetailGrid& g, const char* name) {
        QStringList out;
        const int c = g.rows.column(u(name));
        for (int r = 0; r < g.rows.rowCount(); ++r) {
            const QVariant v = g.rows.value(r, c);
            out << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        }
        return out.join(u'|');
    }
    static QString shown(const navigator::lists::DetailGrid& g) {
        QStringList out;
        for (const navigator::lists::DetailColumn& c : g.columns)
            out << c.name;
        return out.join(u'|');
    }

    // Declared ahead of db: members are destroyed in reverse order, so the connection goes before
    // the scratch database does.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
};

TEST_P(DemandDetail, OpenDemandWithOrderDates) {
    struct Case {
        const char* name;
        QVariant wbz;
        bool holidays;
        const char* orderDates;
    };
    // The start depends on the kind of order. The sales row counts back from its delivery date, 7
    // January to 2 January; the production row from its begin, 10 January to 7 January. The
    // holidays move only the first, since the second does not reach back to them.
    const std::vector<Case> cases = {
        {"each row back from its own start", 3, false, "2019-01-02|2019-01-07"},
        {"with the new-year holidays", 3, true, "2018-12-31|2019-01-07"},
        {"no replenishment time: no order dates", QVariant(), false, "|"},
        {"a replenishment time of 0: no order dates", 0, false, "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the holidays of an earlier case have to go first.
        db->exec(u("DELETE FROM feiertag"));
        if (c.holidays)
            db->exec(u("INSERT INTO feiertag (fei_nid, fei_ddate) VALUES (1, '2019-01-01'), (2, '2019-01-02')"));
        const std::optional<navigator::lists::DetailGrid> g = build(true, true, c.wbz);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u("Typ|Auftrag|Position|Menge|Geliefert|Gefertigt|Offen|Liefertermin|Fertigungsbeginn|Bestelltermin"));
        EXPECT_EQ(g->rows.names().last(), u("adt_nid"));
        EXPECT_EQ(column(*g, "adt_nid"), u("11|21"));
        EXPECT_EQ(column(*g, "Typ"), u("Vertriebsauftrag|Produktionsauftrag"));
        EXPECT_EQ(column(*g, "Offen"), u("6|3")) << "sales: less delivered; production: less produced";
        EXPECT_EQ(column(*g, "Liefertermin"), u("2019-01-07|2019-02-01")) << "the document's date where the position has none";
        EXPECT_EQ(column(*g, "Fertigungsbeginn"), u("2019-01-02|2019-01-10"));
        EXPECT_EQ(column(*g, "Bestelltermin"), u(c.orderDates));
        EXPECT_FALSE(g->footer[0] && g->footer[0]->contains(u("6"))) << "open quantities are never summed";
    }
}

TEST_P(DemandDetail, PurchaseHistoryOtherwise) {
    struct Case {
        const char* name;
        bool revised, box1, prices;
        const char* columns;
    };
    // Neither switch alone brings up the demand form. The replenishment time stays at 3 in these
    // cases and still adds no order date column.
    const std::vector<Case> cases = {
        {"the revised production without box 1", true, false, true,
         "Bestellnr|Bestelldatum|Liefertermin|Geliefert_am|Liefertage|Menge|Geliefert|Preis"},
        {"box 1 without the revised production", false, true, true,
         "Bestellnr|Bestelldatum|Liefertermin|Geliefert_am|Liefertage|Menge|Geliefert|Preis"},
        {"without the purchase-price right no price", false, false, false,
         "Bestellnr|Bestelldatum|Liefertermin|Geliefert_am|Liefertage|Menge|Geliefert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<navigator::lists::DetailGrid> g = build(c.revised, c.box1, 3, c.prices);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.columns));
        EXPECT_EQ(column(*g, "bes_nid"), u("2|1")) << "purchase orders only, newest first";
        EXPECT_EQ(column(*g, "Liefertage"), u("|7")) << "none before the delivery";
        ASSERT_EQ(g->overdue.size(), 2u);
        // Order 2 was due on 20 April with 3 of 8 delivered, and today is 15 May. Order 1's date
        // of 10 March is past as well, but all 10 have arrived.
        EXPECT_TRUE(g->overdue[0]) << "past its date and not fully delivered";
        EXPECT_FALSE(g->overdue[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DemandDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
