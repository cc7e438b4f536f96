/*
 * Checks the dialog logic for a worker's rates against a real database: opening, editing and
 * storing one rate row with its surcharges. A test opens a Personensatz with three numbers (row
 * id, document, copy source; 0 means none), changes the row through satz() and the surcharges
 * through liste(), and ends with ok() or abbrechen(). The result is then read back by separate
 * queries, so the assertions see what was stored and not what the dialog holds. Rows changed in
 * the table while a dialog is open stand for a second workstation.
 */
#include "tests/sales/leasing/rates/LeasingTenant.h"

#include "sales/leasing/rates/Personensatz.h"

namespace mivo::test {
namespace {

using sales::leasing::PosAuelAufruf;
using sales::leasing::Personensatz;

class PersonensatzTest : public LeasingTenant {
public:
    // Gives null when the object refuses to open, so a test can assert on the pointer alone.
    std::unique_ptr<Personensatz> oeffnen(const PosAuelAufruf& aufruf, db::Database* auf = nullptr) {
        auto p = std::make_unique<Personensatz>(auf ? *auf : *db);
        if (!p->oeffnen(aufruf))
            return nullptr;
        return p;
    }
    // zeile is the position in the working list, not the wage type id: 0 is "Nachtzuschlag" (5), 1
    // is "Sonntag" (6). wert must be a valid decimal, as the parse result is dereferenced
    // unchecked.
    static void prozent(Personensatz& p, int zeile, const char* wert) {
        db::Cursor& l = p.liste();
        l.setValue(zeile, l.fieldIndex(s("std_nsatz")), db::Value::numeric(*db::Decimal::parse(s(wert)), 2));
    }
};

TEST_P(PersonensatzTest, ANewWorkerGetsOneSurchargeRowPerWageTypeWithItsDefaults) {
    auto p = oeffnen({0, vertrag, 0});
    ASSERT_TRUE(p) << meldungen().toStdString();
    // The list is filled from the wage type master before anything is stored, in the order of
    // loh_nsort.
    EXPECT_EQ(liste(p->liste()), (QStringList{s("Nachtzuschlag:25.00/0.00"), s("Sonntag:50.00/0.00"), s("Feiertag:100.00/8.00")}));
    EXPECT_EQ(saetze(), 0) << "opening writes nothing";
    p->satz().setValue(s("adt_nperid"), db::Value(qint64(21)));
    p->satz().setValue(s("adt_npreis"), db::Value::numeric(db::Decimal(50), 2));
    // Called after the new rate is set, since the proposal is worked out from it: 50.00 × 0.8
    // gives the 40.00 found in adt_npreis2 below.
    p->normalstundenGeaendert();
    prozent(*p, 1, "60");
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    // After a successful OK the session must hold nothing unsaved, while the object stays open for
    // the second OK further down.
    EXPECT_FALSE(p->session().hasPendingChanges());
    EXPECT_EQ(satzFeld("adt_naufid", p->id()).toLongLong(), vertrag);
    EXPECT_EQ(satzFeld("adt_nperid", p->id()).toInt(), 21);
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis2", "adt_nid", p->id()), s("40.00"));
    EXPECT_EQ(zuschlaege(p->id()), (QStringList{s("5:25.00/0.00"), s("6:60.00/0.00"), s("7:100.00/8.00")}));
    // A second OK finds the rows by wage type and writes no further ones.
    prozent(*p, 0, "30");
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    // Still three rows: the percentage of wage type 5 went from 25 to 30 in place, and the 60 from
    // the first OK is kept.
    EXPECT_EQ(zuschlaege(p->id()), (QStringList{s("5:30.00/0.00"), s("6:60.00/0.00"), s("7:100.00/8.00")}));
}

// The base rate is 0.8 × the normal rate, rounded to cents, whatever was typed before.
TEST_P(PersonensatzTest, AChangedNormalRateProposesTheBaseRate) {
    // 33.33 × 0.8 is 26.664 and becomes 26.66. A normal rate of 0.00 also counts as a change and
    // replaces a typed 12.00 by 0.00.
    const struct {
        const char* normal;
        const char* basisVorher;
        const char* basis;
    } faelle[] = {{"50.00", "0.00", "40.00"}, {"50.00", "45.00", "40.00"}, {"33.33", "10.00", "26.66"}, {"0.00", "12.00", "0.00"}};
    for (const auto& f : faelle) {
        auto p = oeffnen({0, vertrag, 0});
        ASSERT_TRUE(p);
        // The earlier base rate is entered first, so that the proposal has a value to overwrite.
        p->satz().setValue(s("adt_npreis2"), db::Value::numeric(*db::Decimal::parse(s(f.basisVorher)), 2));
        p->satz().setValue(s("adt_npreis"), db::Value::numeric(*db::Decimal::parse(s(f.normal)), 2));
        p->normalstundenGeaendert();
        EXPECT_EQ(p->satz().value(s("adt_npreis2")).toDecimal().toString(2), s(f.basis)) << f.normal << " after " << f.basisVorher;
    }
}

TEST_P(PersonensatzTest, ACopyBringsWorkerRatesAndEverySurchargeRowAndCancelLeavesNothing) {
    // Wage type 99 is gone from the master: its row is copied all the same.
    const qint64 quelle = satz(vertrag, 21, "30.00", "20.00", {{5, "25"}, {6, "50", "7.50"}, {99, "10"}});
    const int vorher = alleZuschlaege();
    {
        // The inner block destroys this object before the rows are counted, so the counts cover
        // cancelling and closing together.
        auto p = oeffnen({0, vertrag, quelle});
        ASSERT_TRUE(p);
        // The list shows wage types of the master only, so 99 is not in it. "Feiertag" has no row
        // in the source and comes with its defaults 100 and 8.
        EXPECT_EQ(liste(p->liste()), (QStringList{s("Nachtzuschlag:25.00/0.00"), s("Sonntag:50.00/7.50"), s("Feiertag:100.00/8.00")}));
        p->abbrechen();
    }
    EXPECT_EQ(saetze(), 1) << "a cancelled copy leaves no rate row";
    EXPECT_EQ(alleZuschlaege(), vorher) << "nor surcharge rows";

    auto p = oeffnen({0, vertrag, quelle});
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    EXPECT_NE(p->id(), quelle);
    EXPECT_EQ(satzFeld("adt_nperid", p->id()).toInt(), 21);
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis", "adt_nid", p->id()), s("30.00"));
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis2", "adt_nid", p->id()), s("20.00"));
    EXPECT_EQ(satzFeld("adt_naufid", p->id()).toLongLong(), vertrag);
    // Four rows from a list of three: wage type 99 is carried over from the source although the
    // user never saw it.
    EXPECT_EQ(zuschlaege(p->id()), (QStringList{s("5:25.00/0.00"), s("6:50.00/7.50"), s("7:100.00/8.00"), s("99:10.00/0.00")}));
    EXPECT_EQ(zuschlaege(quelle), (QStringList{s("5:25.00/0.00"), s("6:50.00/7.50"), s("99:10.00/0.00")})) << "the source stays";

    // A copy source that is gone gives a plain new row with the defaults.
    auto plain = oeffnen({0, vertrag, 4711});
    // The missing source is no reason to refuse: the object opens with no worker set.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->satz().value(s("adt_nperid")).toInt(), 0);
    EXPECT_EQ(liste(plain->liste()), (QStringList{s("Nachtzuschlag:25.00/0.00"), s("Sonntag:50.00/0.00"), s("Feiertag:100.00/8.00")}));
}

TEST_P(PersonensatzTest, AnExistingRowShowsItsSurchargesAndAWageTypeAddedLaterWithItsDefaults) {
    const qint64 id = satz(vertrag, 22, "45.00", "36.00", {{5, "30"}, {6, "55", "9.00"}});
    // The row id is enough for an existing row; the document may be 0.
    auto p = oeffnen({id, 0, 0});
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->neu());
    EXPECT_EQ(liste(p->liste()), (QStringList{s("Nachtzuschlag:30.00/0.00"), s("Sonntag:55.00/9.00"), s("Feiertag:100.00/8.00")}));
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    // OK also stores the row for wage type 7, which existed only as a default in the list until
    // now.
    EXPECT_EQ(zuschlaege(id), (QStringList{s("5:30.00/0.00"), s("6:55.00/9.00"), s("7:100.00/8.00")}));
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis2", "adt_nid", id), s("36.00")) << "an unchanged normal rate keeps the base rate";
}

TEST_P(PersonensatzTest, RowsGoneOrMissingAreRefusedOrWrittenAnew) {
    // A rate row that does not exist: the message and no dialog.
    EXPECT_FALSE(oeffnen({4711, vertrag, 0}));
    EXPECT_TRUE(meldungen().contains(s("Pos nicht gefunden"))) << meldungen().toStdString();
    // A new row needs its document.
    EXPECT_FALSE(oeffnen({0, 0, 0}));
    // Neither refused call may leave a half-made rate row behind.
    EXPECT_EQ(saetze(), 0);

    // Deleted by another workstation while the dialog was open: nothing is stored.
    const qint64 weg = satz(vertrag, 21, "30.00", "20.00", {{5, "25"}});
    auto p = oeffnen({weg, 0, 0});
    ASSERT_TRUE(p);
    prozent(*p, 0, "40");
    // Surcharges and rate row are marked as deleted behind the open object, which still holds its
    // pending 40 %.
    loeschen("stundenzuschläge", "std_nadtid", weg);
    loeschen("auftragdetail2", "adt_nid", weg);
    EXPECT_FALSE(p->ok());
    EXPECT_TRUE(meldungen().contains(s("Pos nicht gefunden"))) << meldungen().toStdString();
    EXPECT_EQ(alleZuschlaege(), 0) << "no surcharge row written for the deleted worker";

    // A surcharge row deleted meanwhile is written anew with what the user entered.
    const qint64 da = satz(vertrag, 21, "30.00", "20.00", {{5, "25"}, {6, "50"}, {7, "100"}});
    auto q = oeffnen({da, 0, 0});
    ASSERT_TRUE(q);
    prozent(*q, 0, "35");
    // Matches by wage type, so it hits the row of da; the row of weg was already deleted above.
    loeschen("stundenzuschläge", "std_nlohid", 5);
    ASSERT_TRUE(q->ok()) << meldungen().toStdString();
    // Wage type 7 keeps its stored amount 0.00 and does not take the master's 8: defaults fill
    // only wage types without a row.
    EXPECT_EQ(zuschlaege(da), (QStringList{s("5:35.00/0.00"), s("6:50.00/0.00"), s("7:100.00/0.00")}));
}

// Runs each TEST_P above once per database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, PersonensatzTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
