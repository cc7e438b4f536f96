// Day plans per project and the assembly/shift rows: hours to minutes, the shift row kept only
// when it changes the model, the week link appended once on the ISO week-year, the refusals,
// the project load grid and `montschicht`.
#include "production/dayplan/Tagplan2form.h"
#include "production/dayplan/TagplanLast.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/production/planning/Zeitmodell.h"

namespace mivo::test {
namespace {

namespace dp = production::dayplan;

class Tagplan2 : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"schicht", "arbeitszeit", "arbeitszeitdetails", "zmodell", "aufgaben", "kostst", "maschinen", "arbeitszeitist"});
        // Swapped globally for the test; `TearDown` restores the previous services from `alt` so
        // that other suites do not run on the fixed model.
        alt = time::zeitDienste();
        time::setZeitDienste(festesModell(alt));
        db->exec(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nazeid) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
                 {kWerker, s("Huber"), s("Jan"), 1, 21, s("Kaya"), s("Ali"), 1});
    }
    void TearDown() override {
        time::setZeitDienste(alt);
        WochenplanTenant::TearDown();
    }
    time::ZeitDienste alt;

public:
    // Opens with a fixed day, so results do not depend on the day the test runs. An `id` of 0
    // starts a new plan for order `auf`; a stored plan is opened by its key with `auf` 0.
    std::unique_ptr<dp::Tagplan2form> oeffnen(db::DataSession& ses, qint64 id, qint64 auf, const char* filter = "") {
        return dp::Tagplan2form::oeffnen(ses, id, auf, s(filter), QDate(2021, 1, 1));  // a Friday
    }
    // Deleted rows are left out, so a shift row that was appended and then marked deleted does not
    // count.
    int schichten() { return count(s("SELECT COUNT(*) FROM schicht WHERE row_deleted = ?"), {false}); }
    int wochenplaene() { return count(s("SELECT COUNT(*) FROM planung WHERE row_deleted = ?"), {false}); }
};

TEST_P(Tagplan2, HoursBecomeMinutesAndTheFirstOkLinksOneWeekPlanOfTheIsoWeekYear) {
    const qint64 auf = auftrag();
    auto ses = session();
    // 3 January 2021 is a Sunday and still belongs to ISO week 53 of 2020, so calendar year and
    // week-year differ.
    auto f = oeffnen(*ses, 0, auf, "tag_nperid1=11 and tag_dfert=DATE(2021,1,3)");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->projekt, s("A-100"));
    EXPECT_TRUE(f->stundenEingeben(s("7,5")));
    EXPECT_DOUBLE_EQ(f->tagplan().value(s("tag_nsoll")).toDouble(), 450);
    // Text that is no number is refused and leaves the 450 minutes in place.
    EXPECT_FALSE(f->stundenEingeben(s("sieben")));
    EXPECT_DOUBLE_EQ(f->tagplan().value(s("tag_nsoll")).toDouble(), 450);
    ASSERT_TRUE(f->ok());
    const qint64 id = f->id();
    const qint64 wp = field("tagplan", "tag_nplaid", "tag_nid", id).toLongLong();
    EXPECT_EQ(field("planung", "pla_nkw", "pla_nid", wp).toInt(), 53);
    // The week plan has to carry 2020, the ISO week-year, not the 2021 of the date.
    EXPECT_EQ(field("planung", "pla_njahr", "pla_nid", wp).toInt(), 2020);
    // A session of its own, so the plan is read from the database and not from the first session's
    // buffers.
    auto ses2 = session();
    auto wieder = oeffnen(*ses2, id, 0);
    ASSERT_TRUE(wieder);
    ASSERT_TRUE(wieder->ok());
    // The second OK finds the link already set and appends no further week plan.
    EXPECT_EQ(wochenplaene(), 1);
}

TEST_P(Tagplan2, AShiftRowStaysOnlyWhenItChangesTheWorkersModel) {
    const qint64 auf = auftrag();
    // `zeilen` is the total after the case, since the cases share one database. Worker 11 has
    // model 1, so leaving it or choosing 1 again keeps no row, nor does a plan without a worker.
    // Worker 21 goes from 1 to 7, which keeps one.
    const struct {
        const char* filter;
        qint64 modell;  // 0: leave the model as opened
        int zeilen;
    } faelle[] = {{"tag_nperid1=11", 0, 0}, {"tag_nperid1=11", 1, 0}, {"", 0, 0}, {"tag_nperid1=21", 7, 1}};
    for (const auto& fall : faelle) {
        auto ses = session();
        auto f = oeffnen(*ses, 0, auf, fall.filter);
        ASSERT_TRUE(f);
        if (fall.modell)
            f->schichtWaehlen(fall.modell);
        ASSERT_TRUE(f->ok());
        EXPECT_EQ(schichten(), fall.zeilen) << fall.filter << " " << fall.modell;
    }
    // Opened again, the day plan finds and shows its shift row.
    const qint64 id = db->scalar(s("SELECT MAX(tag_nid) FROM tagplan")).toLongLong();
    auto ses = session();
    auto f = oeffnen(*ses, id, 0);
    ASSERT_TRUE(f);
    // The shift row's model is kept apart from the worker's own one, which stays 1.
    EXPECT_EQ(f->schichtModell(), 7);
    EXPECT_EQ(f->eigenesModell, 1);
}

TEST_P(Tagplan2, PlannedSoFarCountsThisOrdersRowsAndRefusesAMissingOrder) {
    const qint64 auf = auftrag();
    const qint64 fremd = auftrag();
    // The rows differ in order and worker so that each sum below can come out in one way only; the
    // 500 of the other order must show up nowhere.
    insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 60}});
    insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_nperid1"), 21}, {s("tag_nsoll2"), 30}});
    insert("tagplan", "tag_nid", {{s("tag_naufid"), fremd}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 500}});
    const qint64 dieser = insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll"), 240}, {s("tag_nsoll2"), 90}});
    auto ses = session();
    auto f = oeffnen(*ses, dieser, 0);
    ASSERT_TRUE(f);
    // The order's rows including the opened one: 60 + 30 + 90 = 180.
    EXPECT_DOUBLE_EQ(f->bisherEingeplant, 180);
    // The same without worker 21: 60 + 90 = 150.
    EXPECT_DOUBLE_EQ(f->fuerDiesenWerker, 150);
    // The opened plan's 240 minutes less the 180 planned so far.
    EXPECT_DOUBLE_EQ(f->restzeit(), 60);
    EXPECT_DOUBLE_EQ(f->geplantHeute, 90);
    // A day plan whose order does not exist. It is refused like the day plan key 4711, which does
    // not exist either, and each refusal shows one message.
    const qint64 ohne = insert("tagplan", "tag_nid", {{s("tag_naufid"), 999}});
    auto ses2 = session();
    EXPECT_FALSE(oeffnen(*ses2, ohne, 0));
    EXPECT_FALSE(oeffnen(*ses2, 4711, 0));
    EXPECT_EQ(messages.shownTexts(), (QStringList{s(dp::kInternerFehler), s(dp::kInternerFehler)}));
}

TEST_P(Tagplan2, ProjectLoadGridGivesEveryRowOfAWorkerTheSameFigures) {
    const QDate tag(2021, 1, 4);
    const qint64 auf = auftrag();
    insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_dfert"), tag}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 300}});
    insert("tagplan", "tag_nid", {{s("tag_naufid"), auf}, {s("tag_dfert"), tag}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 240}});
    insert("tagplan", "tag_nid", {{s("tag_dfert"), tag}, {s("tag_nperid1"), 21}, {s("tag_nsoll2"), 240}});  // no order
    // Gives the worker an 8-hour model, 480 minutes, before the load is computed.
    db->exec(s("UPDATE person SET per_nazeid = ? WHERE per_nid = ?"), {modell(8), kWerker});
    const dp::Werkerlast last = dp::projekttageslast(*db, tag);
    // Worker 21 does not appear, because the day plan has no order.
    ASSERT_EQ(last.summe.size(), 1u);
    // 300 + 240 = 540 of 480 minutes is 112.5 %; being over the full day, it is marked red. The
    // leading blank is part of the text.
    EXPECT_EQ(last.summe[0].auslastung, s(" 112.50 %"));
    EXPECT_TRUE(last.summe[0].rot);
    ASSERT_EQ(last.zeilen.size(), 2u);
    EXPECT_EQ(last.zeilen[0].auftragpos, s("A-100"));
}

TEST_P(Tagplan2, MontschichtAppendsOnlyForWorkersWithoutARowOfNoOrder) {
    const QDate tag(2021, 1, 4);
    const qint64 vorhanden = insert("tagplan", "tag_nid", {{s("tag_dfert"), tag}, {s("tag_nperid1"), kWerker}, {s("tag_lmont"), true}});
    const qint64 adt = pos(auftrag(), "1");
    // Linked to a position but with `tag_naufid` unset, so it too counts as a row of no order and
    // keeps worker 22 from getting another.
    insert("tagplan", "tag_nid", {{s("tag_dfert"), tag}, {s("tag_nperid1"), 22}, {s("tag_nadtid"), adt}});  // a position plan of no order
    auto ses = session();
    // Without workers the call returns -1, which sets the refusal apart from a count.
    EXPECT_EQ(dp::montschichtEinplanen(*ses, tag, {}, true, false), -1);
    // Returns the number of workers asked for, not of rows added: three are reported, though just
    // worker 21 gets a new row.
    EXPECT_EQ(dp::montschichtEinplanen(*ses, tag, {kWerker, 21, 22}, false, true), 3);
    EXPECT_EQ(messages.shownTexts(), (QStringList{s("Sie haben keinen Werker gewählt"), s("3  eingeplant")}));
    // Two rows from before plus the one for worker 21.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan")), 3);
    // The existing row is left untouched: it keeps its assembly flag and does not receive the
    // shift flag of this call.
    EXPECT_TRUE(field("tagplan", "tag_lmont", "tag_nid", vorhanden).toBool());
    EXPECT_FALSE(field("tagplan", "tag_lschicht", "tag_nid", vorhanden).toBool());
    const qint64 neu = db->scalar(s("SELECT tag_nid FROM tagplan WHERE tag_nperid1 = 21")).toLongLong();
    EXPECT_TRUE(field("tagplan", "tag_lschicht", "tag_nid", neu).toBool());
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", neu), tag);
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagplan2, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
