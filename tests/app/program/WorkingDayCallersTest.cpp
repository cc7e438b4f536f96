// The day form reaches the parallel split and the surcharge run of the booking list by name:
// through the program's registration both answer, where a form of its own would say
// "nicht verfügbar".
#include "frame/nav/Subsystems.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QDateTime>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class WorkingDayCallers : public ProgramTenant {};

TEST_P(WorkingDayCallers, TheDayFormsSplitAndSurchargeRunAnswerByName) {
    const QDate tag(2024, 6, 5);
    const qint64 werker = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Huber")}});
    const qint64 azi = insertKeyedRow(*db, s("arbeitszeitist"), s("azi_nid"),
                                      {{s("azi_nperid"), werker}, {s("azi_ddatum"), tag}, {s("azi_cvon"), s("06:00")}, {s("azi_cbis"), s("18:00")}});
    const auto buchung = [&](int von, int bis, const char* tabelle = "istzeit") {
        return insertKeyedRow(*db, s(tabelle), s("ist_nid"),
                              {{s("ist_naziid"), azi}, {s("ist_nperid"), werker}, {s("ist_nart"), 2},
                               {s("ist_tbeginn"), time::stempel(QDateTime(tag, QTime(von, 0)))},
                               {s("ist_ddatum"), time::stempel(QDateTime(tag, QTime(bis, 0)))}, {s("ist_nte"), 2.0}, {s("ist_nteiler2"), 1.0}});
    };
    const qint64 a = buchung(8, 10), b = buchung(9, 11);
    QVariantMap antwort;
    ASSERT_TRUE(nav::hasSubsystem(s("zeitchecken")));
    ASSERT_TRUE(nav::hasSubsystem(s("ZeitenBuchen")));
    EXPECT_TRUE(nav::runSubsystem(s("zeitchecken"), {{s("naziid"), azi}}, antwort));
    for (qint64 id : {a, b})
        EXPECT_DOUBLE_EQ(db->scalar(s("SELECT ist_nte FROM istzeit WHERE ist_nid = ?"), {id}).toDouble(), 1.5) << id;
    // The surcharge run: one computed booking per original of the newer mode's table.
    const qint64 original = buchung(13, 15, "istzeit2");
    EXPECT_TRUE(nav::runSubsystem(s("ZeitenBuchen"), {{s("nperid"), werker}, {s("naziid"), azi}}, antwort));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM istzeit WHERE ist_nistid2 = ? AND ist_lub = ?"), {original, true}).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkingDayCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
