// A new tenant is made by the program's own creator: it starts with the German VAT rates in
// force, each with its revenue account, so the first document finds its rate.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "platform/db/Database.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

class NewTenantRates : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
};

TEST_P(NewTenantRates, TheGermanRatesInForceWithTheirAccounts) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    frame::ScopedAppContext context;
    frame::tenantDatabaseCreator()(*db);
    const struct {
        int kind;
        qint64 rate;
        const char* percent;
    } table[] = {{0, 1, "19"}, {1, 1, "19"}, {3, 3, "0"}, {4, 4, "0"}};
    for (const auto& r : table) {
        const sales::UstWahl wahl = sales::ustSatzWaehlen(*db, {r.kind, 0, {}, QDate(2026, 12, 29)});
        EXPECT_EQ(wahl.ustId, r.rate) << "kind " << r.kind;
        EXPECT_NE(wahl.kontoId, 0) << "kind " << r.kind << ": the revenue account exists";
        EXPECT_EQ(sales::ustProzent(*db, wahl.ustId), db::Decimal::parse(QString::fromLatin1(r.percent)).value());
    }
    EXPECT_EQ(sales::ustProzent(*db, 2), db::Decimal(7)) << "the reduced rate is there to choose";
}

INSTANTIATE_TEST_SUITE_P(Engines, NewTenantRates, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
