// The wage hours of a project's cost group from the project's own post-costing: one row per
// worker and rate with the sum of wages, nothing for a group without bookings, and the form's
// two views.
#include "tests/production/costing/ProjektkostenTenant.h"

#include "time/project/Lohnstunden.h"
#include "time/project/forms/LohnstundenForm.h"
#include "ui/base/BaseOptGrp.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace mivo;

namespace mivo::test {
namespace {

class LohnstundenTest : public ProjektkostenTenant {};

TEST_P(LohnstundenTest, CostGroupOfAProjectPerWorkerAndBooking) {
    const qint64 projekt = beleg(777, {{k("auf_cfaufnr"), k("P-7")}, {k("auf_nnkstatus"), 1}});
    const qint64 montage = kostenart("Montage", 1), planung = kostenart("Planung", 1);
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}, {k("per_ngrpid"), montage}});
    buchung(huber, projekt, 2);
    buchung(huber, projekt, 3);
    const zeit::projekt::Lohnstunden l = zeit::projekt::lohnstunden(*session(), projekt, 0, montage);
    EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
    EXPECT_EQ(l.nummer, k("P-7"));
    ASSERT_EQ(l.proWerker.size(), 1u);
    EXPECT_EQ(l.proWerker[0].stunden, dez("5"));
    ASSERT_TRUE(l.summe.has_value());
    EXPECT_EQ(*l.summe, dez("200"));
    EXPECT_EQ(l.details.size(), 2u);
    EXPECT_FALSE(zeit::projekt::lohnstunden(*session(), projekt, 0, planung).summe.has_value());

    ui::FormSetup s;
    s.database = db.get();
    s.formName = k("istzeit5");
    zeit::projekt::forms::LohnstundenForm f(s, projekt, 0, montage);
    EXPECT_EQ(f.nummer->text(), k("P-7"));
    EXPECT_EQ(f.summe->text(), k("200,00"));
    EXPECT_EQ(f.tabelle->rowCount(), 1);
    f.ansicht->setValue(2);
    f.fuellen();
    EXPECT_EQ(f.tabelle->rowCount(), 2);
    zeit::projekt::forms::LohnstundenForm leer(s, projekt, 0, planung);
    EXPECT_TRUE(leer.summe->text().isEmpty());
    EXPECT_EQ(leer.tabelle->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LohnstundenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
