/*
 * Checks the arithmetic of zahlenBerechnen without a database or a page. Each case fills a fresh
 * input through one function and checks the returned figures through another, while a single loop
 * at the end runs them all.
 */
#include "sales/postcosting/Nachkalkzahlen.h"

#include <gtest/gtest.h>

#include <functional>

namespace mivo::test {
namespace {

namespace nk = sales::postcosting;
db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }

// The figures from the routine's totals: margin against the revenue, the mark-up over the actual
// costs, what stands in for a missing value, what never counts.
TEST(Nachkalkzahlen, FiguresFollowFromTheTotals) {
    // A case sets only the inputs that matter to it; the rest keep the defaults of Zahlenaufruf.
    struct Fall {
        const char* name;
        std::function<void(nk::Zahlenaufruf&)> eingabe;
        std::function<void(const nk::Zahlen&)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"revenue 600 against actual costs 500",
         [](nk::Zahlenaufruf& a) {
             a.nwert = d("600");
             a.summen.nistmat = d("300");
             a.summen.nistlohn = d("200");
         },
         [](const nk::Zahlen& z) {
             // 300 material + 200 wages = 500, which leaves 600 - 500 = 100. The percentage is
             // taken on the costs, not on the revenue: 100 / 500 = 20, where 100 / 600 would give
             // 16.67.
             EXPECT_EQ(z.sumist, d("500"));
             EXPECT_EQ(z.rest, d("100"));
             // Compared as text, so that the two decimal places are checked as well.
             EXPECT_EQ(z.restproz.toString(), QStringLiteral("20.00"));
         }},
        {"no actual cost gives 0 per cent, never a division",
         [](nk::Zahlenaufruf& a) { a.nwert = d("600"); },
         [](const nk::Zahlen& z) {
             EXPECT_EQ(z.rest, d("600"));
             EXPECT_TRUE(z.restproz.isZero());
         }},
        {"no document value: the target production costs with the transport costs stand in",
         [](nk::Zahlenaufruf& a) {
             a.summen.nsollmat = d("300.004");
             a.summen.nsollsonst = d("5");
             a.ntk = d("20.5");
         },
         [](const nk::Zahlen& z) {
             // The material is rounded before it is added: 300.004 becomes 300, the transport
             // costs raise the other costs to 5 + 20.5 = 25.5, and the sum is 325.5 rather than
             // 325.504.
             EXPECT_EQ(z.sollmat, d("300"));
             EXPECT_EQ(z.sollsonst, d("25.5"));
             EXPECT_EQ(z.erloes, d("325.5"));
             EXPECT_TRUE(z.erloesAusSoll);
         }},
        {"a done order reckons against invoices minus credit notes",
         [](nk::Zahlenaufruf& a) {
             a.nwert = d("1000");
             a.erledigt = true;
             a.rechnungen = d("900");
             // The credit notes of 100 are already taken off here; the caller passes the net sum
             // beside the gross invoices.
             a.sumRg = d("800");
             a.summen.nistmat = d("400");
         },
         [](const nk::Zahlen& z) {
             // The document value stays visible as erloes, while the margin uses erloes2: 800 -
             // 400 = 400, not 1000 - 400 = 600.
             EXPECT_EQ(z.erloes, d("1000"));
             EXPECT_EQ(z.erloes2, d("800"));
             EXPECT_EQ(z.rest, d("400"));
         }},
        {"an open order with a value keeps it against its invoices",
         [](nk::Zahlenaufruf& a) {
             a.nwert = d("1000");
             a.rechnungen = d("900");
             a.sumRg = d("800");
         },
         [](const nk::Zahlen& z) { EXPECT_EQ(z.erloes2, d("1000")); }},
        {"with the switch at 1 an open order without value reckons against its target costs",
         [](nk::Zahlenaufruf& a) {
             a.rechnungen = d("900");
             a.sumRg = d("800");
             // No nwert is set, so the target wages of 150 are the whole revenue, ahead of the 800
             // billed.
             a.summen.nsolllohn = d("150");
             a.aenderungenNachkalk2 = true;
         },
         [](const nk::Zahlen& z) { EXPECT_EQ(z.erloes2, d("150")); }},
        {"a position reckons against its own value whatever the family billed",
         [](nk::Zahlenaufruf& a) {
             a.nwert = d("1000");
             a.erledigt = true;
             // This flag outranks erledigt: the same billing would give 800 for the whole
             // document.
             a.ganzerBeleg = false;
             a.positionswert = d("300");
             a.rechnungen = d("900");
             a.sumRg = d("800");
         },
         [](const nk::Zahlen& z) {
             EXPECT_EQ(z.erloes, d("300"));
             EXPECT_EQ(z.erloes2, d("300"));
         }},
        {"delivered material is shown, never counted; the sales surcharge goes on both totals",
         [](nk::Zahlenaufruf& a) {
             a.nwert = d("600");
             a.nvkz = d("10");
             a.summen.nistmat = d("400");
             a.summen.nistmat_lief = d("50");
             a.summen.nsollmat = d("333.33");
         },
         [](const nk::Zahlen& z) {
             // The 50 delivered appear on their own but leave sumist at 400. The surcharge of 10 %
             // then gives 40 and a total of 440; on the target side 33.333 is rounded to 33.33.
             EXPECT_EQ(z.istmatlief, d("50"));
             EXPECT_EQ(z.sumist, d("400"));
             EXPECT_EQ(z.vkz2, d("40"));
             EXPECT_EQ(z.gesamt2, d("440"));
             EXPECT_EQ(z.vkz1.toString(), QStringLiteral("33.33"));
         }},
        {"minutes: the hours rounded first, then times 60",
         [](nk::Zahlenaufruf& a) {
             a.minuten = true;
             a.summen.nistzeit = d("1.255");
             a.summen.nsollzeit = d("1");
             a.summen.nsollzeit2 = d("0.5");
         },
         [](const nk::Zahlen& z) {
             // 1.255 h becomes 1.26 h, and 1.26 × 60 = 75.6; unrounded hours would give 75.3. The
             // target adds both of its times first: (1 + 0.5) × 60 = 90.
             EXPECT_EQ(z.istzeit, d("75.6"));
             EXPECT_EQ(z.sollzeit, d("90"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new input per round keeps one case's values out of the next.
        nk::Zahlenaufruf a;
        f.eingabe(a);
        f.pruefen(nk::zahlenBerechnen(a));
    }
}

}  // namespace
}  // namespace mivo::test
