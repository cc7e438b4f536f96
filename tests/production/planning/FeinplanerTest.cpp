#include "production/planning/Feinplaner.h"

#include "platform/db/Cursor.h"
#include "tests/production/planning/PlanungTenant.h"

namespace mivo::test {
namespace {

using production::planning::Planungsauftrag;
using production::planning::Planungslauf;

const QDate kMontag(2026, 3, 2);
const QDate kFreitag(2026, 3, 6);
const QDate kHeute(2026, 2, 1);

class Feinplaner : public PlanungTenant {
protected:
    void SetUp() override {
        PlanungTenant::SetUp();
        auf = beleg(11, {{s("auf_cfaufnr"), s("A-100")}});
        arb = schritt("Schweißen");
    }
    Planungsauftrag auftrag(qint64 adt, qint64 sol, const QDate& start, qint64 werker = kWerker) {
        Planungsauftrag a;
        a.position = adt;
        a.sollzeit = sol;
        a.start = start;
        a.werker[0] = werker;
        return a;
    }
    qint64 auf = 0, arb = 0;
};

struct Fall {
    const char* name;
    double menge, te, tr;
    QDate start;
    bool zweiWerker;
    std::vector<std::tuple<const char*, const char*, double>> scheiben;  // von, bis, minutes per worker
};

// Slices of one target time by the model of 8 hours from 07:00 with the break at noon.
TEST_P(Feinplaner, SlicesFollowTheWorkingTimeModel) {
    const std::vector<Fall> faelle{
        {"90 Minuten", 10, 6, 30, kMontag, false, {{"02.03. 07:00", "02.03. 08:30", 90}}},
        {"600 Minuten", 10, 57, 30, kMontag, false, {{"02.03. 07:00", "02.03. 15:30", 480}, {"03.03. 07:00", "03.03. 09:00", 120}}},
        {"Freitag 10 Stunden", 1, 600, 0, kFreitag, false, {{"06.03. 07:00", "06.03. 15:30", 480}, {"09.03. 07:00", "09.03. 09:00", 120}}},
        {"zwei Werker", 1, 600, 0, kMontag, true, {{"02.03. 07:00", "02.03. 12:00", 300}}},
    };
    qint64 werker = 100;  // one worker per case, so that the cases do not meet
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ++werker;
        const qint64 adt = pos(auf, "1", f.menge);
        const qint64 sol = sollzeit(adt, arb, f.te, f.tr);
        auto ses = session();
        Planungslauf lauf(*ses, kHeute);
        Planungsauftrag a = auftrag(adt, sol, f.start, werker);
        a.werker[1] = f.zweiWerker ? werker + 100 : 0;
        EXPECT_GT(lauf.planung(a), 0);
        const auto p = plaene(adt);
        ASSERT_EQ(p.size(), f.scheiben.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].von, s(std::get<0>(f.scheiben[i])));
            EXPECT_EQ(p[i].bis, s(std::get<1>(f.scheiben[i])));
            EXPECT_DOUBLE_EQ(p[i].soll, std::get<2>(f.scheiben[i]));
            EXPECT_DOUBLE_EQ(p[i].soll2, std::get<2>(f.scheiben[i]));
        }
    }
}

// 300 minutes of the worker on Monday in another order: the slice gets the 180 left from the
// end of that plan, the conflict list names it; cancelling the list writes nothing.
TEST_P(Feinplaner, OtherPlansOfTheWorkerCapTheDayAndAreListed) {
    const qint64 fremd = beleg(11, {{s("auf_cfaufnr"), s("A-200")}});
    const qint64 fremdPos = pos(fremd, "3");
    insert("tagplan", "tag_nid", {{s("tag_dfert"), kMontag}, {s("tag_naufid"), fremd}, {s("tag_nadtid"), fremdPos},
                                  {s("tag_nsolid"), 999}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll"), 300},
                                  {s("tag_nsoll2"), 300}, {s("tag_tvon"), QDateTime(kMontag, QTime(7, 0))},
                                  {s("tag_tbis"), QDateTime(kMontag, QTime(12, 30))}});
    const qint64 adt = pos(auf, "1");
    const qint64 sol = sollzeit(adt, arb, 600);
    for (const bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen ? "abgebrochen" : "bestätigt");
        production::planning::PlanungDienste d = planungVorher;
        int gezeigt = 0;
        d.konfliktliste = [&](db::Cursor& fehler) {
            ++gezeigt;
            EXPECT_EQ(fehler.rowCount(), 1);
            return !abbrechen;
        };
        production::planning::setPlanungDienste(d);
        auto ses = session();
        Planungslauf lauf(*ses, kHeute);
        Planungsauftrag a = auftrag(adt, sol, kMontag);
        a.letzter = true;
        const int ergebnis = lauf.planung(a);
        EXPECT_EQ(gezeigt, 1);
        db::Cursor& f = lauf.fehler();
        ASSERT_EQ(f.rowCount(), 1);
        EXPECT_EQ(f.value(0, 0).toDate(), kMontag);
        EXPECT_EQ(f.value(0, 1).toString().trimmed(), s("A-200"));
        EXPECT_EQ(f.value(0, 2).toString().trimmed(), s("3"));
        EXPECT_EQ(f.value(0, 3).toString().trimmed(), s("bereits belegt von 07:00:00-12:30:00"));
        EXPECT_EQ(f.value(0, 4).toInt(), fremdPos);
        const auto p = plaene(adt);
        if (abbrechen) {
            EXPECT_EQ(ergebnis, 0);
            EXPECT_TRUE(p.empty());
            continue;
        }
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].von, s("02.03. 12:30"));
        EXPECT_EQ(p[0].bis, s("02.03. 15:30"));
        EXPECT_DOUBLE_EQ(p[0].soll, 180);
        EXPECT_EQ(p[1].von, s("03.03. 07:00"));
        EXPECT_DOUBLE_EQ(p[1].soll, 420);
    }
}

// Positions 1, 1.1, 1.2, 1.3: 1.2 planned to the 14th ends there and 1.3 starts on the 15th;
// planning position 1 moves nothing.
TEST_P(Feinplaner, ASubPositionMovesTheNextOneToTheDayAfter) {
    const qint64 p1 = pos(auf, "1"), p11 = pos(auf, "1.1"), p12 = pos(auf, "1.2"), p13 = pos(auf, "1.3");
    auto ses = session();
    Planungslauf lauf(*ses, kHeute);
    ASSERT_GT(lauf.planung(auftrag(p12, sollzeit(p12, arb, 600), QDate(2026, 5, 13))), 0);
    EXPECT_EQ(datum("auftragdetail", "adt_dfert", "adt_nid", p12), QDate(2026, 5, 14));
    EXPECT_EQ(datum("auftragdetail", "adt_dvon", "adt_nid", p13), QDate(2026, 5, 15));
    ASSERT_GT(lauf.planung(auftrag(p1, sollzeit(p1, arb, 60), QDate(2026, 5, 20))), 0);
    EXPECT_FALSE(datum("auftragdetail", "adt_dfert", "adt_nid", p1).isValid());
    EXPECT_FALSE(datum("auftragdetail", "adt_dvon", "adt_nid", p11).isValid());
    EXPECT_EQ(datum("auftragdetail", "adt_dvon", "adt_nid", p13), QDate(2026, 5, 15));
}

// Week plans carry the ISO week with its own week-year: Monday 29.12.2014 and Tuesday
// 30.12.2014 are week 1 of 2015 and share one row, apart from 1.1.2014 (week 1 of 2014).
TEST_P(Feinplaner, WeekPlansAreKeyedByIsoWeekYear) {
    const qint64 adt = pos(auf, "1");
    auto ses = session();
    Planungslauf lauf(*ses, QDate(2013, 12, 1));
    ASSERT_GT(lauf.planung(auftrag(adt, sollzeit(adt, arb, 600), QDate(2014, 12, 29))), 0);
    Planungslauf zweiter(*ses, QDate(2013, 12, 1));
    ASSERT_GT(zweiter.planung(auftrag(adt, sollzeit(adt, arb, 60), QDate(2014, 1, 1))), 0);
    const auto wochen = [&](int jahr) {
        return count(s("SELECT COUNT(*) FROM \"planung\" WHERE \"pla_nadtid\" = ? AND \"pla_nkw\" = 1 AND \"pla_njahr\" = ?"
                       " AND \"pla_nproz\" = 100 AND \"row_deleted\" = ?"),
                     {adt, jahr, false});
    };
    EXPECT_EQ(wochen(2015), 1);
    EXPECT_EQ(wochen(2014), 1);
    const auto p = plaene(adt);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NE(p[0].woche, p[1].woche) << "January 2014 apart from December";
    EXPECT_EQ(p[1].woche, p[2].woche) << "29 and 30 December in one week";
}

// Planning a target time again replaces its open day plans (a done one stays) and drops the
// week plans nothing refers to any more.
TEST_P(Feinplaner, PlanningAgainReplacesTheOpenPlans) {
    const qint64 adt = pos(auf, "1");
    const qint64 sol = sollzeit(adt, arb, 600);
    auto ses = session();
    ASSERT_GT(Planungslauf(*ses, kHeute).planung(auftrag(adt, sol, kFreitag)), 0);
    ASSERT_EQ(plaene(adt).size(), 2u);
    insert("tagplan", "tag_nid", {{s("tag_dfert"), kMontag}, {s("tag_nadtid"), adt}, {s("tag_nsolid"), sol},
                                  {s("tag_lerled"), true}, {s("tag_nsoll"), 10}});
    db->exec(s("UPDATE \"sollzeit\" SET \"sol_nte\" = 90 WHERE \"sol_nid\" = ?"), {sol});
    ASSERT_GT(Planungslauf(*ses, kHeute).planung(auftrag(adt, sol, QDate(2026, 3, 16))), 0);
    const auto p = plaene(adt);
    ASSERT_EQ(p.size(), 2u) << "the done plan and the new one";
    EXPECT_EQ(p[1].von, s("16.03. 07:00"));
    EXPECT_EQ(p[1].bis, s("16.03. 08:30"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"planung\" WHERE \"pla_nadtid\" = ? AND \"row_deleted\" = ?"), {adt, false}), 1);
}

// A continuation on a later day starts that day; the step after a full day of the same
// position moves on to the next day.
TEST_P(Feinplaner, AContinuationOnALaterDayStartsTheDay) {
    const qint64 adt = pos(auf, "1");
    const qint64 erste = sollzeit(adt, arb, 480), zweite = sollzeit(adt, schritt("Montage"), 60);
    auto ses = session();
    Planungslauf lauf(*ses, kHeute);
    ASSERT_GT(lauf.planung(auftrag(adt, erste, kMontag)), 0);
    ASSERT_GT(lauf.planung(auftrag(adt, zweite, {})), 0);
    const auto p = plaene(adt, zweite);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].von, s("03.03. 07:00"));
    EXPECT_EQ(p[0].bis, s("03.03. 08:00"));
}

// A worker whose model has no working day: the search ends with a message, nothing planned.
TEST_P(Feinplaner, AResourceWithoutWorkingDaysEndsTheSearch) {
    const qint64 adt = pos(auf, "1");
    auto ses = session();
    Planungslauf lauf(*ses, kHeute);
    EXPECT_EQ(lauf.planung(auftrag(adt, sollzeit(adt, arb, 60), kMontag, kOhneArbeitstage)), 0);
    EXPECT_TRUE(plaene(adt).empty());
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(s("Nachtwächter findet sich in 366 Tagen")));
}

// The preparation's refusals, and backward planning whose start would lie before today.
TEST_P(Feinplaner, RefusalsPlanNothing) {
    const qint64 adt = pos(auf, "1");
    const qint64 sol = sollzeit(adt, arb, 600);
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_dldate\" = ? WHERE \"adt_nid\" = ?"), {QDate(2026, 3, 3), adt});
    auto ses = session();
    Planungslauf lauf(*ses, kHeute);
    EXPECT_EQ(lauf.planung(auftrag(adt, 0, kMontag)), 0);
    EXPECT_EQ(lauf.planung(auftrag(adt, sol, {})), 0);
    Planungsauftrag rueck = auftrag(adt, sol, {});
    rueck.rueckwaerts = true;
    EXPECT_EQ(Planungslauf(*ses, QDate(2026, 3, 3)).planung(rueck), production::planning::kVergangenheit);
    EXPECT_TRUE(plaene(adt).empty());
    EXPECT_EQ(messages.shownTexts(), QStringList({s("Sollzeit-ID fehlt"), s("Bitte geben Sie einen Fertigungsbeginn ein")}));
    // From today on there is room: 600 minutes end on the delivery date.
    EXPECT_GT(Planungslauf(*ses, kHeute).planung(rueck), 0);
    const auto p = plaene(adt);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].tag, QDate(2026, 3, 3));
}

INSTANTIATE_TEST_SUITE_P(Engines, Feinplaner, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
