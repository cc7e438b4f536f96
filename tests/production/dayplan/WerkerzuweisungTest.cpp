// The worker board's OK: the per-worker rule, the four-worker limit of the day-plan list, groups
// of four on the positions list, one transaction per OK, a second workstation in between.
#include "production/dayplan/Werkerkapazitaet.h"
#include "production/dayplan/Werkerzuweisung.h"
#include "tests/production/dayplan/BoardTenant.h"

namespace mivo::test {
namespace {

using namespace production::dayplan;

// Adds a reader for the four worker slots of a day plan, so that the tests can compare a whole
// assignment at once, including the slots that must have been emptied.
class Werkerzuweisung : public BoardTenant {
public:
    // Returns the slots in their stored order as text. An empty slot reads "0", so the list has
    // four entries however many workers are assigned.
    QStringList werkerVon(qint64 id) {
        QStringList out;
        for (const char* f : {"tag_nperid1", "tag_nperid2", "tag_nperid3", "tag_nperid4"})
            out << tp(id, f).toString();
        return out;
    }
};

// The minutes per worker are the target less what other plans of the same target time hold,
// divided by the number of ticked workers, then held between 0 and the first worker's capacity in
// minutes.
TEST_P(Werkerzuweisung, PerWorkerMinutesAreTheRemainderSharedAndCappedByTheFirstWorker) {
    const qint64 acht = modell(8), frei = modell(0);
    const qint64 a = werker("Anna", acht), b = werker("Bert", acht), f = werker("Frei", frei), u = werker("Urlaub", acht);
    abwesenheit(u, kMontag, 9, 8);
    struct Fall {
        const char* name;
        std::vector<qint64> werker;
        double soll;
        double anderswo;  // already on another day plan of the same target time
        double erwartet;
    };
    // In the fourth case 600 - 120 = 480 is divided by 3, giving 160: the absent u counts in the
    // divisor because only the first worker sets the cap. In the fifth 600 - 720 is negative and
    // becomes 0. In the last 900 is cut to 8 * 60 = 480.
    const Fall faelle[] = {{"two workers, nothing elsewhere", {a, b}, 120, 0, 60},
                           {"first worker on a free day", {f, a}, 120, 0, 0},
                           {"first worker absent all day", {u, a}, 120, 0, 0},
                           {"three workers, 120 elsewhere", {a, b, u}, 600, 120, 160},
                           {"more than the target elsewhere", {a, b}, 600, 720, 0},
                           {"one worker, capped at 8 h", {a}, 900, 0, 480}};
    for (const Fall& fall : faelle) {
        const qint64 adt = pos(auftrag(), "1");
        // Deriving tag_nsolid from the position gives each case a target time of its own, so plans
        // left by earlier cases do not count as planned elsewhere. The date lies three days back
        // so that the OK has to move it.
        const qint64 id = tagplan(adt, {{s("tag_nsolid"), 500 + adt}, {s("tag_nsoll"), fall.soll}, {s("tag_dfert"), kMontag.addDays(-3)}});
        if (fall.anderswo > 0)
            tagplan(adt, {{s("tag_nsolid"), 500 + adt}, {s("tag_nsoll2"), fall.anderswo}});
        auto ses = session();
        // The order of the values is date, workers, machine, group; a 0 selects no machine or
        // group.
        const auto e = tagplaeneZuweisen(*ses, {kMontag, fall.werker, 0, 0}, {id});
        ASSERT_TRUE(e.ausgefuehrt) << fall.name;
        EXPECT_DOUBLE_EQ(tp(id, "tag_nsoll2").toDouble(), fall.erwartet) << fall.name;
        EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", id), kMontag) << fall.name;
        // The first ticked worker takes slot 1, so the order of ticking matters both for the cap
        // and for the stored plan.
        EXPECT_EQ(tp(id, "tag_nperid1").toLongLong(), fall.werker.front()) << fall.name;
    }
}

TEST_P(Werkerzuweisung, DayPlanListRefusesFiveWorkersAndClearsWorkersWhenNoneIsTicked) {
    const qint64 m = modell(8);
    std::vector<qint64> fuenf;
    for (const char* name : {"A", "B", "C", "D", "E"})
        fuenf.push_back(werker(name, m));
    const qint64 laser = maschine("Laser", m);
    const qint64 adt = pos(auftrag(), "1");
    const qint64 id = tagplan(adt, {{s("tag_nperid1"), fuenf[0]}, {s("tag_nperid2"), fuenf[1]}, {s("tag_nsoll"), 600}});
    auto ses = session();
    const auto zuViele = tagplaeneZuweisen(*ses, {kMontag.addDays(1), fuenf, 0, 0}, {id});
    EXPECT_FALSE(zuViele.ausgefuehrt);
    // offenLassen tells the caller to keep the board open, so that the selection can be corrected.
    // The date checked below shows that the refusal came before anything was written.
    EXPECT_TRUE(zuViele.offenLassen);
    EXPECT_EQ(messages.shownTexts().last(), s("Sie haben mehr als 4 Werker gewählt"));
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", id), kMontag);
    // Only a machine: the workers are cleared, the whole remainder within the machine's day.
    ASSERT_TRUE(tagplaeneZuweisen(*ses, {kMontag, {}, laser, 0}, {id}).ausgefuehrt);
    EXPECT_EQ(werkerVon(id), (QStringList{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(tp(id, "tag_nmasid").toLongLong(), laser);
    // With no worker to share it, the 600 minute target goes undivided into tag_nsoll2.
    EXPECT_DOUBLE_EQ(tp(id, "tag_nsoll2").toDouble(), 600);
}

TEST_P(Werkerzuweisung, AMissingDayPlanIsNamedAndNothingIsWritten) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m);
    const qint64 adt = pos(auftrag(), "1");
    const qint64 erster = tagplan(adt, {{s("tag_nsoll"), 60}});
    const qint64 zweiter = tagplan(adt, {{s("tag_nsoll"), 60}});
    // The second workstation deletes one of the ticked day plans before the OK.
    auto anderer = connect();
    auto dort = session(anderer.get());
    dort->deleteWhere(s("tagplan"), s("tag_nid = ?"), {zweiter});
    auto ses = session();
    // The existing plan comes first in the list, so this also covers a plan that could already
    // have been updated before the missing one was noticed. It must keep its old date and its
    // empty worker slot.
    const auto e = tagplaeneZuweisen(*ses, {kMontag.addDays(1), {a}, 0, 0}, {erster, zweiter});
    EXPECT_FALSE(e.ausgefuehrt);
    EXPECT_TRUE(messages.shownTexts().last().contains(QString::number(zweiter)));
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", erster), kMontag);
    EXPECT_EQ(tp(erster, "tag_nperid1").toLongLong(), 0);
}

TEST_P(Werkerzuweisung, ASecondWorkstationsOkReplacesTheFirstOnesAssignmentWhole) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m), b = werker("Bert", m), c = werker("Carl", m);
    const qint64 adt = pos(auftrag(), "1");
    std::vector<qint64> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(tagplan(adt, {{s("tag_nsoll"), 60}}));
    auto anderer = connect();
    // Both sessions are open before either OK, so the second one starts out from plans that the
    // first one then changes.
    auto dort = session(anderer.get());
    auto hier = session();
    // Each OK is one transaction over all its day plans: the later one stands whole, no mix.
    ASSERT_TRUE(tagplaeneZuweisen(*hier, {kMontag.addDays(1), {a, b}, 0, 0}, ids).ausgefuehrt);
    ASSERT_TRUE(tagplaeneZuweisen(*dort, {kMontag.addDays(2), {c}, 0, 0}, ids).ausgefuehrt);
    for (qint64 id : ids) {
        // The first OK filled two slots, the second ticks one worker. Slot 2 must therefore read
        // 0; writing only the ticked slots would leave b there beside c.
        EXPECT_EQ(werkerVon(id), (QStringList{QString::number(c), s("0"), s("0"), s("0")}));
        EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", id), kMontag.addDays(2));
    }
}

// Six workers form the groups A to D and E to F, and two work steps then need 2 * 2 = 4 day plans.
// They come back step by step: entries 0 and 1 belong to the first step, 2 and 3 to the second.
TEST_P(Werkerzuweisung, PositionsListGivesEachWorkStepADayPlanPerGroupOfFour) {
    const qint64 m = modell(8);
    std::vector<qint64> sechs;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        sechs.push_back(werker(name, m));
    const qint64 auf = auftrag();
    const qint64 adt = pos(auf, "2");
    const qint64 g = gruppe("Montage");
    const qint64 wp = plan(adt, 10, 2026, g, 2);
    const qint64 vorhanden = tagplan(adt, {{s("tag_nsolid"), 77}, {s("tag_dfert"), kMontag.addDays(-7)}});
    BoardPosition p;
    p.position = {adt, wp, 2, 100, s("A-100/1")};
    p.fgrid = g;
    p.sollMenge = 2;
    p.gesamtzeit = 150;
    // The first value is the step's existing day plan, 0 when there is none yet. 77 is the
    // tag_nsolid under which vorhanden was stored. The target time comes from the step, not from
    // the position's 150: 2 pieces * 30 + 20 = 80 minutes.
    const BoardSchritt mitPlan{vorhanden, adt, g, 5, wp, 77, 2, 30, 20};
    const BoardSchritt ohnePlan{0, adt, g, 6, wp, 78, 2, 15, 0};
    auto ses = session();
    const auto e = positionenZuweisen(*ses, {kMontag, sechs, 0, g}, {p}, {mitPlan, ohnePlan});
    ASSERT_TRUE(e.ausgefuehrt);
    ASSERT_EQ(e.tagplaene.size(), 4u);
    EXPECT_EQ(e.tagplaene[0], vorhanden) << "a work step keeps its day plan for the first group";
    EXPECT_EQ(werkerVon(e.tagplaene[0]),
              (QStringList{QString::number(sechs[0]), QString::number(sechs[1]), QString::number(sechs[2]), QString::number(sechs[3])}));
    // The second group fills its slots from the first one again and leaves the remaining two at 0.
    EXPECT_EQ(werkerVon(e.tagplaene[1]), (QStringList{QString::number(sechs[4]), QString::number(sechs[5]), s("0"), s("0")}));
    EXPECT_DOUBLE_EQ(tp(e.tagplaene[0], "tag_nsoll").toDouble(), 80);
    // 80 minutes shared by all six ticked workers; the second group's day plan shares what is left.
    EXPECT_DOUBLE_EQ(tp(e.tagplaene[0], "tag_nsoll2").toDouble(), 13.33);
    // The last entry is the second step's plan for the second group, so the date has reached every
    // step and group. The position and its order take the same date.
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", e.tagplaene[3]), kMontag);
    EXPECT_EQ(datum("auftragdetail", "adt_dfert", "adt_nid", adt), kMontag);
    EXPECT_EQ(datum("auftrag", "auf_dfert", "auf_nid", auf), kMontag);
    // Monday 2 March 2026 lies in week 10: the position stays in its week plan.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM planung WHERE pla_nadtid = ? AND row_deleted = ?"), {adt, false}), 1);
}

TEST_P(Werkerzuweisung, PositionsListWithoutWorkStepsPlansTheWholePosition) {
    const qint64 m = modell(8);
    const qint64 a = werker("Anna", m);
    const qint64 adt = pos(auftrag(), "3");
    const qint64 g = gruppe("Montage");
    BoardPosition p;
    // The 0 in second place says that the position has no week plan yet, so the OK has to create
    // one.
    p.position = {adt, 0, 3, 100, s("A-100/1")};
    p.fgrid = g;
    auto ses = session();
    // An empty list of work steps makes the position itself the thing to plan, giving one day plan
    // for the one group of workers.
    const auto e = positionenZuweisen(*ses, {QDate(2021, 1, 3), {a}, 0, g}, {p}, {});
    ASSERT_TRUE(e.ausgefuehrt);
    ASSERT_EQ(e.tagplaene.size(), 1u);
    const qint64 id = e.tagplaene.front();
    // Sunday 3 January 2021 belongs to week 53 of 2020: the week plan is made there.
    const qint64 wp = db->scalar(s("SELECT pla_nid FROM planung WHERE pla_nadtid = ? AND pla_nkw = 53 AND pla_njahr = 2020"), {adt}).toLongLong();
    ASSERT_GT(wp, 0);
    // The new day plan must hang on the week plan made by the same OK, and takes over the
    // position's whole quantity of 3.
    EXPECT_EQ(tp(id, "tag_nplaid").toLongLong(), wp);
    EXPECT_EQ(tp(id, "tag_nadtid").toLongLong(), adt);
    EXPECT_DOUBLE_EQ(tp(id, "tag_nmenge").toDouble(), 3);
    EXPECT_EQ(tp(id, "tag_nfgrid").toLongLong(), g);
}

INSTANTIATE_TEST_SUITE_P(Engines, Werkerzuweisung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
