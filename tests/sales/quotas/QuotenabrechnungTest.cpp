// The quota settlement of an invoice: which quota months of its orders it settles, and what
// was billed of those positions per invoice month against what had been quoted.
#include "tests/sales/quotas/QuotenTenant.h"

#include "sales/quotas/Quotenabrechnung.h"

namespace mivo::test {
namespace {

namespace quotas = sales::quotas;

class QuotenabrechnungTest : public QuotenTenant {
public:
    // The default date lies after a March 2026 quota and before those of May and June.
    qint64 rechnung(const QDate& datum = QDate(2026, 4, 20)) { return beleg(13, {{s("auf_deing"), datum}}); }
    // Invoice position with its order source.
    qint64 rechnungspos(qint64 rg, const char* pos, const char* vk, const char* menge, qint64 quelle) {
        return position(rg, vk, menge, {{s("adt_npos"), s(pos)}, {s("adt_nadtid2"), quelle}});
    }
    // The lists as "auftrag pos rechnungpos monat/jahr betrag" and "monat/jahr berechnet quotiert".
    QStringList oben(qint64 rg) {
        // A fresh session for each call makes the result depend on stored rows alone. The
        // settlement must run before the cursors are fetched, since it fills them under their
        // fixed names.
        auto ss = session();
        quotas::quotenAbrechnen(*ss, rg);
        QStringList out;
        const db::Cursor& c = *ss->cursor(s(quotas::kCurquot));
        for (int r = 0; r < c.rowCount(); ++r)
            out << s("%1 %2 %3 %4/%5 %6")
                       .arg(c.value(r, c.fieldIndex(s("auftrag"))).toString().trimmed(),
                            c.value(r, c.fieldIndex(s("pos"))).toString().trimmed(),
                            c.value(r, c.fieldIndex(s("rechnungpos"))).toString().trimmed())
                       .arg(c.value(r, c.fieldIndex(s("monat"))).toInt())
                       .arg(c.value(r, c.fieldIndex(s("jahr"))).toInt())
                       .arg(c.value(r, c.fieldIndex(s("quotierung"))).toDecimal().toString(2));
        // Rows of the lower list begin with "=", so a test can compare both lists as one.
        const db::Cursor& u = *ss->cursor(s(quotas::kCurberechnet));
        for (int r = 0; r < u.rowCount(); ++r)
            out << s("= %1/%2 %3 %4")
                       .arg(u.value(r, u.fieldIndex(s("monat"))).toInt())
                       .arg(u.value(r, u.fieldIndex(s("jahr"))).toInt())
                       .arg(u.value(r, u.fieldIndex(s("berechnet"))).toDecimal().toString(2),
                            u.value(r, u.fieldIndex(s("quotiert"))).toDecimal().toString(2));
        return out;
    }
};

TEST_P(QuotenabrechnungTest, PositionsquotenWerdenAusDemTopfVerrechnet) {
    const qint64 auf = auftrag("1000");
    const qint64 quelle = position(auf, "100", "10", {{s("adt_npos"), s("3")}});
    // 1000 for 10 pieces puts the quoted price at 100 per piece, the rate at which the invoices
    // below draw on the pool.
    quote(auf, quelle, 3, 2026, "100", "1000", "10");
    const qint64 einmal = rechnung();
    rechnungspos(einmal, "1", "100", "6", quelle);
    // The March quota ended before the invoice: 600 billed, 100 per quoted piece × 6.
    EXPECT_EQ(oben(einmal), (QStringList{s("AU-1 3 1 3/2026 600.00"), s("= 4/2026 600.00 600.00")}));

    const qint64 zweimal = rechnung();
    rechnungspos(zweimal, "1", "100", "6", quelle);
    rechnungspos(zweimal, "2", "100", "6", quelle);
    // 600 and what is left of the pool, 400; the lower list holds every invoice of the source.
    EXPECT_EQ(oben(zweimal), (QStringList{s("AU-1 3 1 3/2026 1000.00"), s("= 4/2026 1800.00 1800.00")}));

    const qint64 dreimal = rechnung();
    for (const char* pos : {"1", "2", "3"})
        rechnungspos(dreimal, pos, "100", "6", quelle);
    // The first position takes 600 and the second the last 400, so the third finds the pool empty
    // and adds nothing.
    EXPECT_EQ(oben(dreimal).front(), s("AU-1 3 1 3/2026 1000.00"));
}

TEST_P(QuotenabrechnungTest, DerTopfTraegtDenLetztenZaehlendenMonat) {
    const qint64 auf = auftrag("1000");
    const qint64 quelle = position(auf, "100", "10", {{s("adt_npos"), s("1")}});
    // The two counting months form one pool of 600 + 400 for 6 + 4 pieces. The ten billed pieces
    // use it up in a single row, dated January 2027 because that is the later month across the
    // turn of the year.
    quote(auf, quelle, 12, 2026, "60", "600", "6");
    quote(auf, quelle, 1, 2027, "40", "400", "4");
    quote(auf, quelle, 2, 1900, "10", "100", "1");   // never counts
    quote(auf, quelle, 0, 2027, "10", "100", "1");   // no month
    const qint64 rg = rechnung(QDate(2027, 2, 10));
    rechnungspos(rg, "1", "100", "10", quelle);
    EXPECT_EQ(oben(rg).front(), s("AU-1 1 1 1/2027 1000.00"));
}

TEST_P(QuotenabrechnungTest, AuftragsquotenMitSeparatemRabatt) {
    // The order's own discount of 10 % lowers its quotas: 300 becomes 270 and 700 becomes 630.
    const qint64 auf = auftrag("1000", "AU-7", {{s("auf_nrab2"), 10}});
    const qint64 quelle = position(auf, "1000", "1");
    quote(auf, 0, 5, 2026, "30", "300");
    quote(auf, 0, 6, 2026, "70", "700");
    const qint64 rg = rechnung();
    rechnungspos(rg, "1", "1000", "1", quelle);
    // Quotas of a whole order name no position, and the two empty fields leave three blanks after
    // the number. Both months are listed although they follow the April invoice. The quoted column
    // stays at 0.00, as no position quota exists.
    EXPECT_EQ(oben(rg), (QStringList{s("AU-7   5/2026 270.00"), s("AU-7   6/2026 630.00"), s("= 4/2026 1000.00 0.00")}));
}

TEST_P(QuotenabrechnungTest, EinePositionsquoteSchliesstDieAuftragsquotenAus) {
    const qint64 auf = auftrag("1000");
    const qint64 mit = position(auf, "500", "1", {{s("adt_npos"), s("1")}});
    const qint64 ohne = position(auf, "500", "1", {{s("adt_npos"), s("2")}});
    quote(auf, 0, 5, 2026, "50", "500");
    quote(auf, mit, 0, 0, "100", "500", "1");  // no month: settles nothing, yet rules the order
    const qint64 rg = rechnung();
    rechnungspos(rg, "1", "500", "1", mit);
    rechnungspos(rg, "2", "500", "1", ohne);
    // Even the position without a quota of its own does not bring back the order's May quota. Both
    // positions still count as billed, 2 × 500.
    EXPECT_EQ(oben(rg), (QStringList{s("= 4/2026 1000.00 0.00")}));
}

TEST_P(QuotenabrechnungTest, OhneAuftragsquellenBleibenBeideListenLeer) {
    const qint64 rg = rechnung();
    // This position has no adt_nadtid2, so there is no order to settle against.
    position(rg, "100", "1");
    EXPECT_TRUE(oben(rg).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotenabrechnungTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
