// The open invoices of a customer: neither paid nor cancelled, of that customer only, oldest
// first, with the gross still open and the due date from the net payment days.
#include "sales/receivables/OffeneRechnungen.h"
#include "tests/sales/receivables/MahnTenant.h"

namespace mivo {
namespace {

using test::s;

class OffeneRechnungen : public test::MahnTenant {};

TEST_P(OffeneRechnungen, OnlyUnpaidInvoicesOfTheCustomerOldestFirst) {
    const qint64 andere = adresse("Kraus");
    rechnung("R-3", "300.00", 1, {{s("auf_deing"), QDate(2026, 4, 1)}, {s("auf_nrestwert2"), s("357.00")}, {s("auf_nnetto"), 14}});
    rechnung("R-1", "100.00", 0, {{s("auf_nrestwert2"), s("59.50")}});
    rechnung("bezahlt", "50.00", 0, {{s("auf_lber"), true}});
    rechnung("storniert", "60.00", 0, {{s("auf_lstorno"), true}});
    rechnung("gutschrift", "70.00", 0, {{s("auf_nstatus"), 51}});
    rechnung("fremd", "80.00", 0, {{s("auf_nadrid"), andere}});
    rechnung("gelöscht", "90.00", 0, {{s("row_deleted"), true}});
    beleg(11, {{s("auf_nadrid"), kunde}, {s("auf_cfaufnr"), s("Auftrag")}});

    const auto offen = sales::offene::offeneRechnungen(*db, kunde);
    ASSERT_EQ(offen.size(), 2u);
    EXPECT_EQ(offen[0].nummer, s("R-1"));
    EXPECT_EQ(offen[0].datum, kRechnungsdatum);
    EXPECT_EQ(offen[0].faellig, kRechnungsdatum.addDays(30));
    EXPECT_EQ(offen[0].offen.toString(2), s("59.50")) << "a part payment leaves the rest open";
    EXPECT_EQ(offen[1].nummer, s("R-3"));
    EXPECT_EQ(offen[1].faellig, QDate(2026, 4, 15));
    EXPECT_EQ(offen[1].offen.toString(2), s("357.00"));
    EXPECT_EQ(offen[1].mahnstufe, 1);

    ASSERT_EQ(sales::offene::offeneRechnungen(*db, andere).size(), 1u);
    EXPECT_TRUE(sales::offene::offeneRechnungen(*db, 0).empty()) << "a document without customer has none";
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneRechnungen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
