// The wage hours of a project's cost group from the project's own post-costing: one row per
// worker and rate with the sum of wages, nothing for a group without bookings, and the form's
// two views.
#include "tests/production/costing/ProjektkostenTenant.h"

#include "production/costing/Lohnstunden.h"
#include "production/costing/forms/LohnstundenForm.h"
#include "ui/base/BaseOptGrp.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace mivo;

namespace mivo::test {
namespace {

// Adds nothing to the project fixture and exists so that TEST_P has a suite of its own to run per
// engine; the plain TEST below needs no database and uses the suite name Lohnstunden.
class LohnstundenTest : public ProjektkostenTenant {};

TEST(Lohnstunden, OneRowPerWorkerAndRateAndNoSumWithoutRows) {
    sales::postcosting::NachkalkErgebnis e;
    // Appends one time row to the result. The wage is worked out here as hours × rate, so 2 hours
    // at 40 carry 80 and the expected sums can be read off the calls.
    const auto zeile = [&](const char* name, qint64 person, qint64 gruppe, int stunden, int satz) {
        sales::postcosting::Zeitzeile z;
        z.name = QString::fromUtf8(name);
        z.perNid = person;
        z.perNgrpid = gruppe;
        z.istzeit = db::Decimal(stunden);
        z.stundensatz = db::Decimal(satz);
        z.lohn = db::Decimal(stunden * satz);
        e.curplanung.push_back(z);
    };
    zeile("Zander", 1, 5, 2, 40);
    zeile("Abel", 2, 5, 3, 30);
    zeile("Zander", 1, 5, 4, 40);
    zeile("Zander", 1, 5, 1, 45);  // a second rate
    zeile("Abel", 2, 6, 8, 30);    // another group
    // Group 5 takes the first four rows. Abel comes first although Zander was booked first;
    // Zander's 2 and 4 hours at 40 merge into 6 hours and 240, while the hour at 45 keeps a row of
    // its own. The details stay unmerged, hence 4.
    const production::costing::Lohnstunden l = production::costing::lohnstundenAus(e, 5);
    ASSERT_EQ(l.proWerker.size(), 3u);
    EXPECT_EQ(l.proWerker[0].name, QStringLiteral("Abel"));
    EXPECT_EQ(l.proWerker[1].stunden, db::Decimal(6));
    EXPECT_EQ(l.proWerker[1].lohn, db::Decimal(240));
    EXPECT_EQ(l.proWerker[2].stundensatz, db::Decimal(45));
    EXPECT_EQ(l.details.size(), 4u);
    ASSERT_TRUE(l.summe.has_value());
    EXPECT_EQ(*l.summe, db::Decimal(80 + 90 + 160 + 45));
    // Group 7 has no rows, and its sum must be absent, not 0.
    const production::costing::Lohnstunden leer = production::costing::lohnstundenAus(e, 7);
    EXPECT_FALSE(leer.summe.has_value());
    EXPECT_TRUE(leer.proWerker.empty());
}


TEST_P(LohnstundenTest, CostGroupOfAProjectPerWorkerAndBooking) {
    const qint64 projekt = beleg(777, {{k("auf_cfaufnr"), k("P-7")}, {k("auf_nnkstatus"), 1}});
    const qint64 montage = kostenart("Montage", 1), planung = kostenart("Planung", 1);
    // The group hangs on the person, not on the bookings: Huber belongs to Montage, so both
    // bookings count there and none under Planung. 2 + 3 hours at 40 make 200.
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}, {k("per_ngrpid"), montage}});
    buchung(huber, projekt, 2);
    buchung(huber, projekt, 3);
    const production::costing::Lohnstunden l = production::costing::lohnstunden(*session(), projekt, 0, montage);
    EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
    EXPECT_EQ(l.nummer, k("P-7"));
    ASSERT_EQ(l.proWerker.size(), 1u);
    EXPECT_EQ(l.proWerker[0].stunden, dez("5"));
    ASSERT_TRUE(l.summe.has_value());
    EXPECT_EQ(*l.summe, dez("200"));
    EXPECT_EQ(l.details.size(), 2u);
    EXPECT_FALSE(production::costing::lohnstunden(*session(), projekt, 0, planung).summe.has_value());

    // The constructor already fills the form, so number, sum and table are checked without a call
    // to fuellen().
    ui::FormSetup s;
    s.database = db.get();
    s.formName = k("istzeit5");
    production::costing::forms::LohnstundenForm f(s, projekt, 0, montage);
    EXPECT_EQ(f.nummer->text(), k("P-7"));
    EXPECT_EQ(f.summe->text(), k("200,00"));
    EXPECT_EQ(f.tabelle->rowCount(), 1);
    // View 2 lists the single bookings, two rows where the view per worker has one. The test calls
    // fuellen() itself after switching.
    f.ansicht->setValue(2);
    f.fuellen();
    EXPECT_EQ(f.tabelle->rowCount(), 2);
    // A group without bookings leaves the sum field blank; "0,00" would fail here.
    production::costing::forms::LohnstundenForm leer(s, projekt, 0, planung);
    EXPECT_TRUE(leer.summe->text().isEmpty());
    EXPECT_EQ(leer.tabelle->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LohnstundenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
