// The project lists: a person's bookings of a day with their kind texts, limited to a project,
// and the wage hours of a cost group per worker and rate.
#include "tests/time/project/ProjektTenant.h"

#include "time/project/Projektbuchungen.h"
#include "time/project/forms/ProjektbuchungenForm.h"

#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QTableWidget>

using namespace mivo;
using mivo::test::t;
using namespace mivo::time::project;

namespace {

const QDate kTag(2024, 6, 5);

class ProjektlistenTest : public test::ProjektTenant {};

TEST_P(ProjektlistenTest, BookingsOfADayWithEveryKindAndOfOneProject) {
    db->exec(t("UPDATE \"person\" SET \"per_cnummer\" = '17' WHERE \"per_nid\" = ?"), {kUser});
    const qint64 projekt = auftrag("P-100", 777);
    const qint64 anderes = auftrag("P-200", 777);
    const QDateTime m(kTag, QTime(8, 0));
    buchung(kUser, 0, m, m.addSecs(3600), 1, {{t("ist_naufid"), projekt}});
    buchung(kUser, -999, m, m.addSecs(7200), 2, {{t("ist_naufid"), anderes}});
    // A stamp with no start and its end at 07:50, the earliest of the day, so it is expected as
    // the last row.
    buchung(kUser, 7, {}, m.addSecs(-600), 0);
    // It starts on the day but ends on the next one at 09:00. The day's list leaves it out, which
    // shows that the end decides which day a booking belongs to.
    buchung(kUser, 2, m, QDateTime(kTag.addDays(1), QTime(9, 0)), 1, {{t("ist_naufid"), projekt}});
    const Projektbuchungen l = projektbuchungen(*db, 0, kUser, kTag);
    ASSERT_TRUE(l.personGefunden);
    EXPECT_EQ(l.nummer, t("17"));
    ASSERT_EQ(l.zeilen.size(), 3u);
    // The rows are ordered by their end, descending: 10:00, 09:00, 07:50.
    EXPECT_EQ(l.zeilen[0].art, t("Stundenerfassung"));  // kind -999, latest first
    EXPECT_EQ(l.zeilen[0].projekt, t("P-200"));
    EXPECT_EQ(l.zeilen[1].art, t("Stundenerfassung"));  // kind 0
    EXPECT_EQ(l.zeilen[2].art, t("Arbeitsbeginn"));
    // Without a date the project's list holds both bookings of P-100, including the one that ends
    // a day later.
    EXPECT_EQ(projektbuchungen(*db, projekt, kUser).zeilen.size(), 2u);
    // Only the booking that ends on 6 June at 09:00 is found here; the other three end on 5 June.
    EXPECT_EQ(projektbuchungen(*db, 0, kUser, {}, true, kTag.addDays(1)).zeilen.size(), 1u);
    EXPECT_FALSE(projektbuchungen(*db, 0, 4711, kTag).personGefunden);

    // For an unknown person the form still opens, with an error text in place of the name and an
    // empty table.
    forms::ProjektbuchungenForm f(setup("istzeit3"), 0, 4711, kTag);
    EXPECT_EQ(f.werker->text(), t("interner Fehler"));
    EXPECT_EQ(f.tabelle->rowCount(), 0);
    // The form is never shown, so isVisible would be false in any case; isVisibleTo tells whether
    // the box itself was hidden.
    EXPECT_FALSE(f.nurHeute->isVisibleTo(&f));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektlistenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
