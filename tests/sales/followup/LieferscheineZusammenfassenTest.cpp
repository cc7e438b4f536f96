// One invoice of several delivery notes of a customer: every open position of each note in the
// one invoice, the notes invoiced; wrong entries or two customers are refused before anything
// is written.
#include "sales/followup/LieferscheineZusammenfassen.h"
#include "tests/sales/followup/TakeOverTenant.h"

namespace mivo::test {
namespace {

using sales::followup::lieferscheineZusammenfassen;

class LieferscheineZusammenfassen : public TakeOverTenant {
protected:
    // Counts all documents of kind 13 with no filter on row_deleted, so an invoice written by a
    // refused call would show up here as well.
    int rechnungen() { return count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 13")); }
};

TEST_P(LieferscheineZusammenfassen, OneInvoiceHoldsThePositionsOfEveryNote) {
    // LS-1 is stored first, yet the call below gets LS-2 first. The later check on auf_ndach
    // therefore fails if the source is just the first id of the selection.
    const qint64 ls1 = beleg(14, "LS-1"), ls2 = beleg(14, "LS-2");
    // The quantities 5, 3 and 2 add up to 10, and only p3 carries a price, so its line can be
    // found again by quantity 2 and price 7.50.
    const qint64 p1 = position(ls1, "001", "5"), p2 = position(ls1, "002", "3"), p3 = position(ls2, "001", "2", {{s("adt_nvk"), s("7.50")}});
    for (int i = 0; i < 4; ++i)
        messages.answerMessage(frame::ResultYes);

    const auto z = lieferscheineZusammenfassen(*db, {ls2, ls1});
    ASSERT_NE(z.rechnung, 0);
    // Counts notes, not positions: two notes give 2 here although three positions were billed.
    EXPECT_EQ(z.uebernommen, 2);
    EXPECT_EQ(rechnungen(), 1);
    EXPECT_EQ(auf(z.rechnung, "auf_nadrid").toLongLong(), kunde);
    EXPECT_EQ(auf(z.rechnung, "auf_ndach").toLongLong(), ls1) << "the oldest note is the invoice's source";
    EXPECT_EQ(positionen(z.rechnung).size(), 3u);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_nmenge = 2 AND adt_nvk = 7.5"), {z.rechnung}), 1);
    // 5 + 3 + 2 = 10; a position left out or billed twice would change the sum.
    EXPECT_EQ(count(s("SELECT CAST(SUM(adt_nmenge) AS INTEGER) FROM auftragdetail WHERE adt_naufid = ?"), {z.rechnung}), 10);
    // DISTINCT makes two invoice positions that name the same source count once, so 3 means that
    // p1, p2 and p3 were each billed.
    EXPECT_EQ(count(s("SELECT COUNT(DISTINCT adt_nadtid3) FROM auftragdetail WHERE adt_naufid = ? AND adt_nadtid3 IN (?, ?, ?)"),
                    {z.rechnung, p1, p2, p3}),
              3)
        << "each invoice position names the note's position it bills";
    EXPECT_TRUE(messages.shownTexts().contains(s("2 Lieferscheine zusammengefasst"))) << messages.shownTexts().join(s(" | ")).toStdString();
}

TEST_P(LieferscheineZusammenfassen, RefusedBeforeAnyWrite) {
    const qint64 fremd = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ANDERER")}});
    // LS-2 belongs to the other customer and AU-1 is of kind 11, so each mixed selection below
    // breaks exactly one rule.
    const qint64 ls1 = beleg(14, "LS-1"), ls2 = beleg(14, "LS-2", {{s("auf_nadrid"), fremd}}), auftrag = beleg(11, "AU-1");
    // Every document gets an open position, so that no case can be refused merely for having
    // nothing to bill.
    for (const qint64 b : {ls1, ls2, auftrag})
        position(b, "001", "1");
    const struct {
        std::vector<qint64> ids;
        const char* meldung;
    } faelle[] = {
        {{}, "Keine Auswahl"},
        {{ls1, ls2}, "Sie können nur Lieferscheine an denselben Kunden zusammenfassen"},
        {{ls1, auftrag}, "Es können nur Lieferscheine zusammengefasst werden"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Messages pile up over the cases, so each case measures from its own start and expects
        // exactly one more.
        const int vorher = int(messages.shownTexts().size());
        const auto z = lieferscheineZusammenfassen(*db, f.ids);
        EXPECT_EQ(z.rechnung, 0);
        EXPECT_EQ(z.uebernommen, 0);
        ASSERT_EQ(messages.shownTexts().size(), vorher + 1);
        EXPECT_EQ(messages.shownTexts().back(), s(f.meldung));
    }
    EXPECT_EQ(rechnungen(), 0);
    EXPECT_EQ(rows("journal"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LieferscheineZusammenfassen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
