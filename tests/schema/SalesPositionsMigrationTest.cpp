// Fills of new sales position fields: delivered and invoiced quantities, credit deductions,
// purchase state and the labour-leasing base rate.
#include "tests/schema/AreaMigrationFixture.h"

#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

// Fills new columns of sales positions from rows already in the database and checks the values
// afterwards. Each test inserts its documents and positions, calls run() with the name of a
// migration and then reads the columns back by key. The rows have to be in place before run(),
// because the fills work on what the tables hold at that moment. doc() and position() use the
// tables that SetUp creates for each test, and the suite is instantiated for the engines that
// engines() returns.
class SalesPositionsMigrationTest : public AreaMigrationTest {
protected:
    // auftragdetail2 is not created here; the labour-leasing test, the only one that needs it,
    // does so itself.
    void SetUp() override {
        AreaMigrationTest::SetUp();
        createTable(QStringLiteral("auftrag"));
        createTable(QStringLiteral("auftragdetail"));
    }

    // Looks the row up by its key adt_nid and leaves the value as a QVariant, so one helper serves
    // quantities, flags and texts.
    QVariant position(qint64 id, const char* field) {
        return valueOf(QStringLiteral("auftragdetail"), QString::fromUtf8(field), QStringLiteral("adt_nid"), id);
    }

    // The kind goes into auf_nstatus, by which the fills tell documents apart: 10 offer, 11 order,
    // 13 invoice, 14 delivery note, 51 credit note. The fixed-price mark matters to the credit
    // test only.
    void doc(qint64 id, int kind, bool fixedPrice = false) {
        insert(QStringLiteral("auftrag"), {{"auf_nid", id}, {"auf_nstatus", kind}, {"auf_lfestpreis", fixedPrice}});
    }
};

// Position 1 is delivered by rows 10 and 11, 3 + 5 = 8, and invoiced by row 20 with 6. Row 20 also
// names delivery position 11, so its 6 counts there as well, while row 21 gives position 10 its 2.
// Position 2 is named by the offer row alone and stays at 0.
TEST_P(SalesPositionsMigrationTest, DeliveredAndInvoicedQuantitiesAreSummedFromTheFollowingDocuments) {
    doc(1, 11);  // order
    doc(2, 14);  // delivery notes
    doc(3, 14);
    doc(4, 13);  // invoice
    doc(5, 10);  // an offer that names the position does not count
    struct Pos {
        qint64 id;
        qint64 document;
        double quantity;
        // In both reference fields 0 means that the row follows no other position.
        qint64 orderPosition;     // adt_nadtid2
        qint64 deliveryPosition;  // adt_nadtid3
        bool deleted = false;
    };
    const std::vector<Pos> rows = {
        {1, 1, 10, 0, 0},
        {2, 1, 4, 0, 0},
        {10, 2, 3, 1, 0},   // partial delivery of position 1 ...
        {11, 3, 5, 1, 0},   // ... and a second one
        {12, 3, 9, 1, 0, true},  // deleted: not counted
        {13, 5, 7, 2, 0},
        {20, 4, 6, 1, 11},  // invoiced against the order position and the delivery-note position
        {21, 4, 2, 0, 10},
    };
    for (const Pos& p : rows) {
        insert(QStringLiteral("auftragdetail"), {{"adt_nid", p.id}, {"adt_naufid", p.document}, {"adt_nmenge", p.quantity},
                                                 {"adt_nadtid2", p.orderPosition}, {"adt_nadtid3", p.deliveryPosition}});
        // The row is inserted like the others and marked afterwards. If the fill counted it,
        // position 1 would show 3 + 5 + 9 = 17 delivered.
        if (p.deleted)
            markDeleted(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"), p.id);
    }

    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_ngeliefert"));
    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_nberechnet"));

    struct Expect {
        qint64 id;
        double delivered;
        double invoiced;
    };
    // Delivery positions are checked too: nothing is delivered against them, so their delivered
    // quantity stays 0 while the invoiced one is filled.
    for (const Expect& e : std::vector<Expect>{{1, 8, 6}, {2, 0, 0}, {10, 0, 2}, {11, 0, 6}}) {
        SCOPED_TRACE(e.id);
        EXPECT_DOUBLE_EQ(position(e.id, "adt_ngeliefert").toDouble(), e.delivered);
        EXPECT_DOUBLE_EQ(position(e.id, "adt_nberechnet").toDouble(), e.invoiced);
    }
}

// The flag needs all of these at once: a document of kind 51 without fixed price, an existing
// source in adt_nadtid4, and a price that is not zero and equals the price of that source.
// Position 10 meets them with 12.5 on both sides; each other case breaks one.
TEST_P(SalesPositionsMigrationTest, CreditPositionsWithTheInvoicePriceAreDeducted) {
    doc(1, 13);
    doc(2, 51);
    doc(3, 51, true);  // fixed-price credit note
    doc(4, 13);        // not a credit note
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 1}, {"adt_naufid", 1}, {"adt_nvk", 12.5}});
    // An invoice position without price gives case 12 an equal pair, 0 and 0, so that case is
    // turned down for the zero and not for a difference.
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 2}, {"adt_naufid", 1}, {"adt_nvk", 0}});
    struct Case {
        qint64 id;
        qint64 document;
        double price;
        qint64 source;
        bool expected;
    };
    const std::vector<Case> cases = {
        {10, 2, 12.5, 1, true},
        {11, 2, 10.0, 1, false},  // another price
        {12, 2, 0, 2, false},     // no price
        {13, 2, 12.5, 0, false},  // no invoice source
        {14, 3, 12.5, 1, false},
        {15, 4, 12.5, 1, false},
        {16, 2, 12.5, 77, false},  // source missing
    };
    for (const Case& c : cases)
        insert(QStringLiteral("auftragdetail"),
               {{"adt_nid", c.id}, {"adt_naufid", c.document}, {"adt_nvk", c.price}, {"adt_nadtid4", c.source}});

    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_lgs"));

    // Without a trace in this loop, the message has to name the position that failed.
    for (const Case& c : cases)
        EXPECT_EQ(position(c.id, "adt_lgs").toBool(), c.expected) << "position " << c.id;
}

// A state holds only if it holds for every linked purchase document of kind 0. Position 2 has
// purchases 1 and 2, both ordered but only one done, so it is ordered and not complete. Position 3
// loses both states through purchase 3. Without a purchase both stay false.
TEST_P(SalesPositionsMigrationTest, PurchaseStateComesFromThePurchaseDocumentsOfKindZero) {
    const bool pg = engine() == db::Engine::PostgreSQL;
    // PostgreSQL takes no integer default for a boolean column, and SQLite keeps logical values as
    // integers, so type and default change together.
    const QString logical = pg ? QStringLiteral(" boolean NOT NULL DEFAULT false") : QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    createStandIn(QStringLiteral("bestell"), QStringLiteral("bes_nid"),
                  {QStringLiteral("bes_nstatus INTEGER"), QStringLiteral("bes_lbestellt") + logical,
                   QStringLiteral("bes_lerledigt") + logical});
    createStandIn(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid"),
                  {QStringLiteral("bdt_nbesid INTEGER"), QStringLiteral("bdt_nadtid INTEGER")});
    struct Purchase {
        qint64 id;
        int kind;
        bool ordered;
        bool done;
    };
    for (const Purchase& p : std::vector<Purchase>{{1, 0, true, true}, {2, 0, true, false}, {3, 0, false, false}, {4, 1, false, false}})
        insert(QStringLiteral("bestell"), {{"bes_nid", p.id}, {"bes_nstatus", p.kind}, {"bes_lbestellt", p.ordered}, {"bes_lerledigt", p.done}});
    struct Case {
        qint64 position;
        std::vector<qint64> purchases;
        bool ordered;
        bool complete;
    };
    const std::vector<Case> cases = {
        {1, {1}, true, true},
        {2, {1, 2}, true, false},
        {3, {1, 3}, false, false},
        {4, {4}, false, false},  // only purchase documents of kind 0 count
        {5, {}, false, false},
    };
    // The key of the purchase lines runs on across all positions; starting again for each position
    // would repeat keys. The cases use 1 to 6.
    qint64 line = 0;
    for (const Case& c : cases) {
        insert(QStringLiteral("auftragdetail"), {{"adt_nid", c.position}});
        for (qint64 b : c.purchases)
            insert(QStringLiteral("bestelldetails"), {{"bdt_nid", ++line}, {"bdt_nbesid", b}, {"bdt_nadtid", c.position}});
    }

    // This one run sets both columns checked below, adt_lbestellt as well as adt_lkomplett.
    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_lkomplett"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(position(c.position, "adt_lbestellt").toBool(), c.ordered);
        EXPECT_EQ(position(c.position, "adt_lkomplett").toBool(), c.complete);
    }
}

// adt_cprodukt takes the text of adt_mpos up to the line break, adt_lmatman is set where a
// material is entered, and adt_nvko takes over the price 3.5.
TEST_P(SalesPositionsMigrationTest, ProductLineMaterialFlagAndPriceCopies) {
    insert(QStringLiteral("auftragdetail"),
           {{"adt_nid", 1}, {"adt_mpos", "Blech 2 mm\nverzinkt"}, {"adt_cmaterial", "S235"}, {"adt_nvk", 3.5}});
    // Only the key is given, so this row shows that the flag stays false without a material.
    insert(QStringLiteral("auftragdetail"), {{"adt_nid", 2}});

    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_cprodukt"));
    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_lmatman"));
    run(QStringLiteral("auftragdetail"), QStringLiteral("auftragdetail_fill_adt_nvko"));

    EXPECT_EQ(position(1, "adt_cprodukt").toString(), QStringLiteral("Blech 2 mm"));
    EXPECT_TRUE(position(1, "adt_lmatman").toBool());
    EXPECT_FALSE(position(2, "adt_lmatman").toBool());
    EXPECT_DOUBLE_EQ(position(1, "adt_nvko").toDouble(), 3.5);
}

// 45.55 * 0.8 = 36.44. The value is read with valueOf() because position() looks in auftragdetail.
TEST_P(SalesPositionsMigrationTest, LabourLeasingBaseRateIsFourFifthsOfTheRate) {
    createTable(QStringLiteral("auftragdetail2"));
    insert(QStringLiteral("auftragdetail2"), {{"adt_nid", 1}, {"adt_npreis", 45.55}});
    run(QStringLiteral("auftragdetail2"), QStringLiteral("auftragdetail2_fill_adt_npreis2"));
    EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("auftragdetail2"), QStringLiteral("adt_npreis2"), QStringLiteral("adt_nid"), 1).toDouble(),
                     36.44);
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesPositionsMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
