// The exchange of lines and set times between an order BOM and its position's costing.
#include "platform/db/Cursor.h"
#include "purchase/bomoutputs/Kalkulationsaustausch.h"
#include "tests/purchase/bomoutputs/BomOutputsTenant.h"

namespace mivo {
namespace {

using test::BomOutputsTest;
using namespace purchase::bomoutputs;


class Kalkulation : public BomOutputsTest {
protected:
    int kalkulationen(qint64 adt) { return anzahl("artikel", s("art_nadtid = ? AND art_nfert = 4"), {adt}); }
    qint64 kalkulation(qint64 adt) {
        return db().scalar(s("SELECT art_nid FROM artikel WHERE art_nadtid = ? AND art_nfert = 4 AND row_deleted = ") + db().falseLiteral(), {adt})
            .toLongLong();
    }
    int zeilenVon(qint64 art) { return anzahl("stueckliste", s("stu_nartid = ? AND stu_nst2id = 0"), {art}); }
    int zeitenVon(qint64 art) { return anzahl("sollzeit", s("sol_nartid = ? AND sol_nst2id = 0"), {art}); }
    int bomZeilen(qint64 kopfId) { return anzahl("stueckliste", s("stu_nst2id = ?"), {kopfId}); }
};

TEST_P(Kalkulation, WritingBackTwiceLeavesOneCopyAndTheBomUnchanged) {
    const qint64 a = auftrag("4711");
    const qint64 p = position(a, "10");
    const qint64 k = kopf(a, p);
    const qint64 rahmen = zeile(k, "1", {{s("stu_cartbez"), s("Rahmen")}, {s("stu_nmenge"), 2}});
    zeile(k, "1.1", {{s("stu_cartbez"), s("Strebe")}, {s("stu_nstuid2"), rahmen}});
    insert("sollzeit", "sol_nid", {{s("sol_nst2id"), k}, {s("sol_nstuid"), rahmen}});

    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        auto bom = oeffnen(k);
        ASSERT_TRUE(inKalkulation(*bom));
        EXPECT_EQ(kalkulationen(p), 1) << "a position without costing gets one of kind 4";
        const qint64 kalk = kalkulation(p);
        EXPECT_EQ(zeilenVon(kalk), 2);
        EXPECT_EQ(zeitenVon(kalk), 1);
        EXPECT_EQ(bomZeilen(k), 2);
        EXPECT_EQ(bom->zeilen().rowCount(), 2);
        // The copies hang together among themselves, not on the order BOM's lines.
        const qint64 kopieRahmen =
            db().scalar(s("SELECT stu_nid FROM stueckliste WHERE stu_nartid = ? AND stu_cpos = '1' AND row_deleted = ") + db().falseLiteral(), {kalk})
                .toLongLong();
        EXPECT_EQ(anzahl("stueckliste", s("stu_nartid = ? AND stu_nstuid2 = ?"), {kalk, kopieRahmen}), 1);
        EXPECT_EQ(anzahl("sollzeit", s("sol_nartid = ? AND sol_nstuid = ?"), {kalk, kopieRahmen}), 1);
    }
    EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'\n').toStdString();
}

TEST_P(Kalkulation, WritingBackWithoutPositionTouchesNothing) {
    const qint64 a = auftrag("4711");
    const qint64 k = kopf(a, 0);
    zeile(k, "1");
    auto bom = oeffnen(k);
    EXPECT_FALSE(inKalkulation(*bom));
    ASSERT_FALSE(meldungen->shown().empty());
    EXPECT_EQ(meldungen->shown().back().text, s("Bitte wählen Sie eine Position aus"));
    EXPECT_EQ(anzahl("artikel"), 0);
}

TEST_P(Kalkulation, TakingOverTwiceAddsTheCostingTwice) {
    const qint64 a = auftrag("4711");
    const qint64 quelle = position(a, "10"), ohne = position(a, "20"), ziel = position(a, "30");
    const qint64 kalk = artikel("Kalkulation", {{s("art_nfert"), 4}, {s("art_nadtid"), quelle}});
    const qint64 l1 = insert("stueckliste", "stu_nid", {{s("stu_nartid"), kalk}, {s("stu_cpos"), s("1")}, {s("stu_nmenge"), 3}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_nstuid"), l1}});
    const qint64 k = kopf(a, ziel);
    zeile(k, "5", {{s("stu_cartbez"), s("eigene Zeile")}});
    const int artikelVorher = anzahl("artikel");

    auto bom = oeffnen(k);
    EXPECT_FALSE(ausKalkulation(*bom, 0)) << "no position chosen";
    EXPECT_FALSE(ausKalkulation(*bom, ohne));
    EXPECT_EQ(meldungen->shown().back().text, s("keine Kalkulation gefunden"));
    EXPECT_EQ(bomZeilen(k), 1);

    ASSERT_TRUE(ausKalkulation(*bom, quelle));
    ASSERT_TRUE(ausKalkulation(*bom, quelle));
    EXPECT_EQ(bomZeilen(k), 3);
    EXPECT_EQ(bom->zeilen().rowCount(), 3);
    EXPECT_EQ(anzahl("sollzeit", s("sol_nst2id = ?"), {k}), 2);
    EXPECT_EQ(anzahl("artikel"), artikelVorher) << "the copies' article rows are gone";
    EXPECT_EQ(zeilenVon(kalk), 1) << "the costing itself is unchanged";
    EXPECT_EQ(zeitenVon(kalk), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kalkulation, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
