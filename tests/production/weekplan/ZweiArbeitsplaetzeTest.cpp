// Two workstations planning one position into the same week and group at the same moment, each
// in a process of its own: one planning row.
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/support/Arbeitsplaetze.h"

namespace mivo::test {
namespace {

class ZweiArbeitsplaetze : public WochenplanTenant {};

TEST_P(ZweiArbeitsplaetze, OnePositionPlannedTwiceAtOnceGivesOneRow) {
    const db::ConnectionInfo& info = scratch->info();
    const bool pg = info.engine == db::Engine::PostgreSQL;
    const qint64 gruppe = this->gruppe("Montage");
    for (int runde = 0; runde < 5; ++runde) {
        SCOPED_TRACE(runde);
        const qint64 adt = pos(auftrag(), "2");
        const QStringList argumente{pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path, QString::number(adt), s("12"),
                                    s("2025"), QString::number(gruppe)};
        QStringList antworten = zugleichFreigeben(s(MIVO_WOCHENPLAN_WORKER), {argumente, argumente});
        antworten.sort();
        EXPECT_EQ(antworten.join(u' '), s("eingeplant 0 eingeplant 1"));
        EXPECT_EQ(wochen(adt), QStringList{s("12/2025 g%1 2 0").arg(gruppe)});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetze, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
