// `zeitenberechnen` of the invoice list: the labour-leasing orders with unbilled finished-work
// hours; "Berechnen" bills the chosen order and the list then shows what is still open.
#include "tests/sales/followup/StundenTenant.h"

#include "sales/followup/forms/ZeitenberechnenForm.h"
#include "ui/base/BaseButton.h"

#include <QTableWidget>

namespace mivo::test {
namespace {

using sales::followup::forms::ZeitenberechnenForm;

class Zeitenberechnen : public StundenTenant {};

TEST_P(Zeitenberechnen, ListsTheOpenHoursAndBillsTheChosenOrder) {
    buchung(21, 0, "2026-03-02T08:00:00", "8");
    buchung(21, 5, "2026-03-03T22:00:00", "2");
    buchung(22, 0, "2026-04-06T08:00:00", "3.5");
    buchung(21, 0, "2026-03-04T08:00:00", "6", 1);  // not finished work
    const qint64 fremd = beleg(11, "A-9");
    buchung(21, 0, "2026-03-05T08:00:00", "4", 2, fremd);  // an ordinary order
    const qint64 zweiter = beleg(3011, "AÜ-2");
    buchung(22, 0, "2026-03-06T08:00:00", "1", 2, zweiter);

    ZeitenberechnenForm f(*db);
    ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
    ASSERT_EQ(f.auftraege().size(), 2u);
    EXPECT_EQ(f.liste->item(0, 0)->text(), s("AÜ-1"));
    EXPECT_EQ(f.auftraege()[0].stunden.toString(2), s("13.50"));
    EXPECT_EQ(f.liste->item(1, 0)->text(), s("AÜ-2"));

    // Billing March only: April's hours stay open; the other order is not touched.
    std::vector<qint64> abgerechnet;
    f.abrechnen = [&](qint64 a) {
        abgerechnet.push_back(a);
        ASSERT_TRUE(abrechnen("2026-03-01", "2026-03-31").ok) << messages.shownTexts().join(u'|').toStdString();
    };
    f.liste->selectRow(0);
    f.berechnen->click();
    EXPECT_EQ(abgerechnet, std::vector<qint64>{auftrag});
    ASSERT_EQ(f.auftraege().size(), 2u);
    EXPECT_EQ(f.auftraege()[0].stunden.toString(2), s("3.50")) << "what is billed leaves the list";
    EXPECT_EQ(f.auftraege()[1].stunden.toString(2), s("1.00"));
}

TEST_P(Zeitenberechnen, WithoutOpenHoursItSaysSoAndStaysClosed) {
    buchung(21, 0, "2026-03-02T08:00:00", "8");
    ASSERT_TRUE(abrechnen("2026-03-01", "2026-03-31").ok);
    messages.answerMessage(frame::ResultOk);
    ZeitenberechnenForm f(*db);
    EXPECT_FALSE(f.geoeffnet());
    EXPECT_EQ(messages.shownTexts().last(), s("Es gibt keine Leiharbeitsaufträge mit offenen Stunden."));
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitenberechnen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
