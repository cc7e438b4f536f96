// The yearly turnover of each address: invoices less credit notes of the calendar year, written
// into the address by the yearly run the statistics registration provides.
#include "exchange/statistics/Jahresumsatz.h"
#include "exchange/statistics/Registration.h"
#include "frame/core/YearlyTurnover.h"
#include "tests/exchange/statistics/UmsatzTenant.h"

namespace mivo::test {
namespace {

class Jahresumsatz : public UmsatzTenant {
protected:
    void TearDown() override {
        frame::setYearlyTurnoverRoutines({}, {});
        UmsatzTenant::TearDown();
    }
    QString adresswert(const char* feld, qint64 id) {
        return db::Value(db->scalar(s("SELECT \"%1\" FROM \"adresse\" WHERE \"adr_nid\" = ?").arg(s(feld)), {id}).toDouble())
            .toDecimal()
            .toString(2);
    }
};

TEST_P(Jahresumsatz, InvoicesLessCreditNotesOfTheCalendarYearOfTheOneCustomer) {
    const qint64 andere = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Biber")}});
    dokument(13, "R-1", QDate(2024, 1, 1), "1000");
    dokument(13, "R-2", QDate(2024, 12, 31), "250.50");
    dokument(51, "G-1", QDate(2024, 6, 1), "100");
    dokument(13, "AR-1", QDate(2024, 5, 1), "500", {{s("auf_nwertv"), s("300")}, {s("auf_nrgtyp"), 2}});
    dokument(13, "R-S", QDate(2024, 3, 6), "70", {{s("auf_lstorno"), true}});
    dokument(11, "AU-1", QDate(2024, 3, 1), "9000");
    dokument(13, "R-0", QDate(2023, 12, 31), "40");
    dokument(13, "R-B", QDate(2024, 2, 1), "777", {{s("auf_nadrid"), andere}});
    auto sitzung = session();
    struct Fall {
        qint64 adresse;
        int jahr;
        const char* summe;
    };
    for (const Fall& f : {Fall{kunde, 2024, "1450.50"},  // 1000 + 250.50 + 300 (billed less down payments) - 100
                          Fall{kunde, 2023, "40.00"}, Fall{kunde, 2025, "0.00"}, Fall{andere, 2024, "777.00"}})
        EXPECT_EQ(exchange::statistics::jahresumsatz(*sitzung, f.adresse, f.jahr, QDate(2025, 1, 15)).toString(2), s(f.summe))
            << f.adresse << " " << f.jahr;
}

TEST_P(Jahresumsatz, TheYearlyRunWritesThisAndLastYearIntoEveryAddress) {
    const int jahr = QDate::currentDate().year();
    const qint64 andere = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Biber")}, {s("adr_nakjahrumsatz"), 55}});
    dokument(13, "R-1", QDate(jahr, 1, 2), "120");
    dokument(13, "R-2", QDate(jahr - 1, 7, 1), "80");
    dokument(51, "G-1", QDate(jahr - 1, 8, 1), "30");
    dokument(13, "R-3", QDate(jahr - 2, 7, 1), "999");
    EXPECT_FALSE(frame::runYearlyTurnover(*db).has_value()) << "nothing registered yet";
    exchange::statistics::registerStatisticsServices();
    const auto lauf = frame::runYearlyTurnover(*db);
    ASSERT_TRUE(lauf.has_value());
    EXPECT_TRUE(lauf->failures.isEmpty()) << lauf->failures.join(s(" | ")).toStdString();
    EXPECT_EQ(adresswert("adr_nakjahrumsatz", kunde), s("120.00"));
    EXPECT_EQ(adresswert("adr_nlejahrumsatz", kunde), s("50.00"));
    EXPECT_EQ(adresswert("adr_nakjahrumsatz", andere), s("0.00")) << "a stale figure is replaced";
    EXPECT_EQ(adresswert("adr_nlejahrumsatz", andere), s("0.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Jahresumsatz, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
