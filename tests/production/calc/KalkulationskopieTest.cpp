// The copy of stored table-costing values: a position's costing positions with their values,
// a document's general values, and what stays behind.
#include "tests/production/calc/KalkTenant.h"

#include "production/calc/Kalkulationskopie.h"
#include "production/calc/Registration.h"
#include "sales/followup/TakeOver.h"

namespace mivo::test {
namespace {

namespace c = production::calc;

// Builds source rows in `kalk_positionen` and `kalk_werte` and reads the target's values back as
// text, so one comparison shows both which values arrived and which sales position they now hang
// on.
class Kalkulationskopie : public KalkTenant {
protected:
    qint64 kalkpos(qint64 beleg, qint64 adt) { return insert("kalk_positionen", "kap_nid", {{t("kap_nartid"), beleg}, {t("kap_nadtid"), adt}}); }
    // A `kap` of 0 makes a value of the document itself rather than of a costing position.
    qint64 wert(qint64 beleg, qint64 kap, qint64 feld, const char* w, bool geloescht = false) {
        return insert("kalk_werte", "kaw_nid",
                      {{t("kaw_nartid"), beleg}, {t("kaw_nkapid"), kap}, {t("kaw_nkalid"), feld}, {t("kaw_cwert"), t(w)}, {t("row_deleted"), geloescht}});
    }
    // The values of the target as "position|field|value", the position as its sales position.
    QStringList werte(qint64 beleg) {
        QStringList out;
        // The join also compares the document, so a copied value that still pointed at the
        // source's costing position would come out under position 0. Deleted rows are not
        // filtered, so a wrongly copied one would show up.
        QSqlQuery q = db->exec(t("SELECT COALESCE(k.kap_nadtid, 0), w.kaw_nkalid, w.kaw_cwert FROM kalk_werte w LEFT JOIN kalk_positionen k "
                                 "ON k.kap_nid = w.kaw_nkapid AND k.kap_nartid = w.kaw_nartid WHERE w.kaw_nartid = ? ORDER BY 1, 2"),
                               {beleg});
        while (q.next())
            out << QStringLiteral("%1|%2|%3").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(q.value(2).toString().trimmed());
        return out;
    }
};

TEST_P(Kalkulationskopie, CopiesPositionsWithTheirValuesOrTheHeader) {
    const qint64 quelle = dokument(10, "AG-1", kunde), ziel = dokument(11, "AU-1", kunde);
    const qint64 p = position(quelle, "1"), andere = position(quelle, "2"), neu = position(ziel, "1");
    // Two costing positions share sales position `p`: the copy must take both and leave `k3`,
    // which belongs to the neighbour.
    const qint64 k1 = kalkpos(quelle, p), k2 = kalkpos(quelle, p), k3 = kalkpos(quelle, andere);
    wert(quelle, k1, 1, "1.500,00");
    wert(quelle, k1, 2, "Stahl");
    wert(quelle, k2, 1, "20");
    wert(quelle, k2, 3, "alt", true);  // deleted: stays behind
    wert(quelle, k3, 1, "99");
    wert(quelle, 0, 7, "Kopfwert");

    // Emptied first, so that the service found below can only come from `registerCalcServices`.
    sales::followup::setTakeOverDienste({});
    c::registerCalcServices();
    const auto& kopie = sales::followup::takeOverDienste().copycalculation;
    ASSERT_TRUE(kopie);
    auto s = session();
    // The result counts values, not positions: two from `k1` and the live one from `k2`.
    EXPECT_EQ(kopie(*s, quelle, p, ziel, neu, false), 3);
    EXPECT_EQ(kopie(*s, quelle, 0, ziel, 0, true), 1);
    EXPECT_EQ(kopie(*s, quelle, 0, ziel, 0, false), 0);  // position 0 without the header flag
    EXPECT_TRUE(werte(ziel).isEmpty());                  // nothing before the caller commits
    ASSERT_TRUE(s->commitAll().ok);
    EXPECT_EQ(werte(ziel), (QStringList{QStringLiteral("0|7|Kopfwert"), QStringLiteral("%1|1|1.500,00").arg(neu),
                                        QStringLiteral("%1|1|20").arg(neu), QStringLiteral("%1|2|Stahl").arg(neu)}));
    // `k1` and `k2` each get a counterpart under the new sales position.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kalk_positionen WHERE kap_nadtid = ?", {neu}), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nartid = ?", {quelle}), 6);  // the source stays
}

INSTANTIATE_TEST_SUITE_P(Engines, Kalkulationskopie, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
