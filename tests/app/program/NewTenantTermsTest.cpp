// A new tenant made by the program's own creator starts with the usual payment terms, and their
// texts print on an invoice with the due dates in place of the days.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "sales/print/Belegtexte.h"
#include "sales/print/DruckKontext.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace mivo {
namespace {

namespace K = fields::skonto;

QString s(const char* t) { return QString::fromUtf8(t); }

class NewTenantTerms : public ::testing::TestWithParam<db::Engine> {
protected:
    // Runs once, before the first case of the suite, because the case below calls the creator that
    // frame::tenantDatabaseCreator() hands out.
    static void SetUpTestSuite() { app::registerProgram(); }
};

TEST_P(NewTenantTerms, TheUsualTermsPrintTheirDueDates) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    frame::ScopedAppContext context;
    // The creator works on the scratch database directly, so the terms read below are the ones it
    // wrote; the test inserts none itself.
    frame::tenantDatabaseCreator()(*db);

    struct Ziel {
        const char* name;
        const char* skonto;
        int skontotage;
        int nettotage;
        const char* gedruckt;  // on an invoice of 15.01.2024
    };
    // Listed in the order of sko_nid, since the query result is compared by position. The printed
    // dates count from 15.01.2024: 14 days give 29.01., 10 days give 25.01., and 30 days pass the
    // end of January to 14.02.
    const Ziel erwartet[] = {
        {"sofort netto", "0.00", 0, 0, "Zahlbar sofort ohne Abzug."},
        {"14 Tage netto", "0.00", 0, 14, "Zahlbar bis zum 29.01.2024 netto."},
        {"30 Tage netto", "0.00", 0, 30, "Zahlbar bis zum 14.02.2024 netto."},
        {"10 Tage 2 % Skonto, 30 Tage netto", "2.00", 10, 30, "Zahlbar bis zum 25.01.2024 mit 2 % Skonto oder bis zum 14.02.2024 netto."},
    };
    // The values are read by position, 0 to 6, so a change to the column list must also change the
    // indexes in the loop.
    QSqlQuery q = db->exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE ", K::sko_cbez, K::sko_nsko1, K::sko_ntag1,
                                       K::sko_nsko2, K::sko_ntag2, K::sko_ntag, K::sko_mbem, K::kTable) +
                           db::liveRows(*db) + db::sqlText(u" ORDER BY {}", K::sko_nid));
    // Declared outside the loop because the number of rows seen is checked once more after it.
    std::size_t i = 0;
    for (; q.next(); ++i) {
        // Must come before erwartet[i]: a fifth term would otherwise read past the end of the
        // array.
        ASSERT_LT(i, std::size(erwartet)) << "more terms than shipped: " << q.value(0).toString().toStdString();
        const Ziel& z = erwartet[i];
        SCOPED_TRACE(z.name);
        EXPECT_EQ(q.value(0).toString().trimmed(), s(z.name));
        // Formatting with two places makes the comparison independent of how an engine returns the
        // number, so 2 and 2.00 both read "2.00".
        EXPECT_EQ(db::storedDecimal(q.value(1)).toString(2), s(z.skonto));
        EXPECT_EQ(q.value(2).toInt(), z.skontotage);
        // The second discount tier has to be empty, as the shipped terms use the first tier at
        // most.
        EXPECT_TRUE(db::storedDecimal(q.value(3)).isZero());
        EXPECT_EQ(q.value(4).toInt(), 0);
        EXPECT_EQ(q.value(5).toInt(), z.nettotage);
        const QString text = q.value(6).toString().trimmed();
        EXPECT_FALSE(text.isEmpty()) << "the payment-terms form refuses a term without text";

        // An invoice that took the term: its copies of tiers, days and text.
        sales::print::Zahlkopf kopf;
        kopf.nstatus = 13;
        kopf.deing = QDate(2024, 1, 15);
        kopf.nwert = db::Decimal(1000);
        kopf.satz = db::Decimal(19);
        kopf.nsko = db::storedDecimal(q.value(1));
        kopf.nsktag = q.value(2).toInt();
        kopf.nnetto = q.value(5).toInt();
        // The text comes from the database row, so one comparison covers both the shipped wording
        // and the dates filled into it.
        kopf.mzahltxt = text;
        sales::print::DruckKontext druck;
        ASSERT_TRUE(sales::print::zahlungsbedingungen(druck, kopf));
        const expr::Value gedruckt = druck.print.values.get(s("cZahlungsbedingungen"));
        EXPECT_EQ(gedruckt.isText() ? gedruckt.asText() : gedruckt.toDisplay(), s(z.gedruckt));
    }
    // Catches missing terms: with too few rows, or none, the loop just ends early without a
    // failure.
    EXPECT_EQ(i, std::size(erwartet));
}

INSTANTIATE_TEST_SUITE_P(Engines, NewTenantTerms, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
