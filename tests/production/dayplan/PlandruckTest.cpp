// The rows of the day-plan print: one per day plan and worker, slot by slot; none for a day plan
// without workers or without customer.
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"
#include "production/dayplan/Plandruck.h"
#include "tests/production/dayplan/BoardTenant.h"

namespace mivo::test {
namespace {

using production::dayplan::tagesplanDaten;

class Plandruck : public BoardTenant {};

TEST_P(Plandruck, OneRowPerWorkerSlotBySlotWithTheWeekPlanAndWorker) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m), b = werker("Bert", m), c = werker("Carl", m);
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahlbau Nord")}});
    const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-7")}, {s("auf_nadrid"), kunde}});
    const qint64 adt = pos(auf, "1");
    const qint64 wp = plan(adt, 10, 2026, 0, 1);
    const qint64 drei = tagplan(adt, {{s("tag_nperid1"), a}, {s("tag_nperid2"), b}, {s("tag_nperid3"), c}, {s("tag_nplaid"), wp}});
    const qint64 einer = tagplan(adt, {{s("tag_nperid1"), c}});
    const qint64 keiner = tagplan(adt, {});
    const qint64 ohneKunde = tagplan(pos(auftrag(), "1"), {{s("tag_nperid1"), a}});
    auto ses = session();
    const report::Rows rows =
        tagesplanDaten(*ses, {{drei, s("Schweißen")}, {einer, s("Sägen")}, {keiner, s("Bohren")}, {ohneKunde, s("Bohren")}});
    ASSERT_EQ(rows.count(), 4);
    const auto spalte = [&](const char* name) { return int(rows.columns().indexOf(s(name))); };
    QStringList gedruckt;
    for (int r = 0; r < rows.count(); ++r)
        gedruckt << rows.row(r)[std::size_t(spalte("per_cnachname"))].asText().trimmed() + s(" ") +
                        rows.row(r)[std::size_t(spalte("arbeitsschritt"))].asText();
    EXPECT_EQ(gedruckt, (QStringList{s("Anna Schweißen"), s("Carl Sägen"), s("Bert Schweißen"), s("Carl Schweißen")}));
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("pla_nkw"))].asNumber(), 10);
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("adr_cmatch"))].asText().trimmed(), s("Stahlbau Nord"));
    EXPECT_EQ(rows.row(0)[std::size_t(spalte("auf_cfaufnr"))].asText().trimmed(), s("A-7"));
    EXPECT_EQ(tagesplanDaten(*ses, {}).count(), 0);
    // The shipped layout prints these rows.
    QString fehler;
    const auto layout = report::readLayout(s(MIVO_SOURCE_DIR "/reports/tagesplan2.report.json"), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    const auto doc = report::render(*layout, rows, {}, fehler);
    ASSERT_TRUE(doc) << fehler.toStdString();
    EXPECT_EQ(doc->pageCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Plandruck, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
