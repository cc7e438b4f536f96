// The worker board's load of a day: capacity against planned per-worker minutes, the red mark,
// absences, the machines' occupied-until time, the business unit's folders.
#include "production/dayplan/TagplanLast.h"
#include "production/dayplan/Werkerlast.h"
#include "tests/production/dayplan/BoardTenant.h"

namespace mivo::test {
namespace {

using namespace production::dayplan;

// The fixture adds nothing to BoardTenant and gives the suite its name. Inside this namespace it
// hides the load type of the same name that the using directive brings in, so the load type has to
// be written with its qualified name, as in von().
class Werkerlast : public BoardTenant {};

// Finds the total of one worker or machine by its key, nullptr when there is none. The pointer
// leads into l.summe, so the load must live as long as the pointer is used: a temporary load
// serves within one expression, several checks need a load kept in a variable.
const Lastsumme* von(const production::dayplan::Werkerlast& l, qint64 wer) {
    for (const Lastsumme& s : l.summe)
        if (s.wer == wer)
            return &s;
    return nullptr;
}

TEST_P(Werkerlast, PersonViewWeighsPlannedMinutesAgainstCapacityLessAbsence) {
    const qint64 m = modell(8);
    const qint64 voll = werker("Voll", m), weg = werker("Weg", m);
    // Absent for 8 hours of an 8 hour day, which leaves a capacity of 0.
    abwesenheit(weg, kMontag, 9, 8);
    const qint64 adt = pos(auftrag(), "1");
    // tag_nsoll2 holds minutes per worker: 300 and 240 give voll 540 minutes, or 9 hours, against
    // a capacity of 8, hence 112.50 % and the red mark. The 500 minutes lie on the next day and
    // must stay out of this load.
    const qint64 a = tagplan(adt, {{s("tag_nperid1"), voll}, {s("tag_nsoll2"), 300}, {s("tag_nperid2"), weg}});
    tagplan(adt, {{s("tag_nperid1"), voll}, {s("tag_nsoll2"), 240}});
    tagplan(adt, {{s("tag_nperid1"), voll}, {s("tag_nsoll2"), 500}, {s("tag_dfert"), kMontag.addDays(1)}});
    const auto last = lastAufbauen(*db, kMontag, Lastansicht::Person, 0);
    ASSERT_EQ(last.summe.size(), 2u);
    const Lastsumme* v = von(last, voll);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, s("Voll, M"));
    EXPECT_DOUBLE_EQ(v->kapazitaet, 8);
    EXPECT_DOUBLE_EQ(v->geplant, 9);
    // The number is padded to seven places, so 112.50 has one leading blank and 0.00 has three.
    EXPECT_EQ(v->auslastung, s(" 112.50 %"));
    EXPECT_TRUE(v->rot);
    const Lastsumme* w = von(last, weg);
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->kapazitaet, 0);
    // The shared plan's 300 minutes do not count for a worker without capacity. The percentage is
    // then 0.00 rather than a division by zero, and the mark stays off.
    EXPECT_DOUBLE_EQ(w->geplant, 0);
    EXPECT_EQ(w->auslastung, s("   0.00 %"));
    EXPECT_FALSE(w->rot);
    // One row per day plan and worker; the detail rows of one worker.
    EXPECT_EQ(last.zeilen.size(), 3u);
    // The absent worker keeps a detail row for the shared plan although the planned hours are 0.
    ASSERT_EQ(last.details(weg).size(), 1u);
    EXPECT_EQ(last.details(weg).front().tagid, a);
    // The position number is read back from the table, so the check does not depend on how the
    // fixture numbers positions.
    EXPECT_EQ(last.details(weg).front().auftragpos, s("A-100/") + field("auftragdetail", "adt_npos", "adt_nid", adt).toString().trimmed());
}

TEST_P(Werkerlast, MachineViewShowsRemainingHoursAndOccupiedUntil) {
    const qint64 m = modell(8);
    const qint64 laser = maschine("Laser", m), saege = maschine("Säge", m);
    const qint64 adt = pos(auftrag(), "1");
    // The laser's 120 + 90 + 30 minutes make 4 hours, half of its 8, so 4 remain. The latest
    // start, 14:30, plus that plan's 90 minutes gives 16:00. The plan with the blank start adds to
    // the hours but does not affect the end time.
    tagplan(adt, {{s("tag_nmasid"), laser}, {s("tag_tstart"), s("09:00")}, {s("tag_nsoll2"), 120}});
    tagplan(adt, {{s("tag_nmasid"), laser}, {s("tag_tstart"), s("14:30")}, {s("tag_nsoll2"), 90}});
    tagplan(adt, {{s("tag_nmasid"), laser}, {s("tag_tstart"), s("")}, {s("tag_nsoll2"), 30}});
    tagplan(adt, {{s("tag_nmasid"), saege}, {s("tag_nsoll2"), 60}});
    tagplan(adt, {{s("tag_nperid1"), 99}, {s("tag_nsoll2"), 60}});  // no machine: not in this view
    const auto last = lastAufbauen(*db, kMontag, Lastansicht::Maschine, 0);
    ASSERT_EQ(last.summe.size(), 2u);
    const Lastsumme* l = von(last, laser);
    EXPECT_EQ(l->belegtBis, s("16:00"));
    EXPECT_DOUBLE_EQ(l->geplant, 4);
    EXPECT_DOUBLE_EQ(l->rest, 4);
    EXPECT_EQ(l->auslastung, s("  50.00 %"));
    // The saw's plan is given no start here, and its end reads 00:00: the 60 minutes are not added
    // to midnight.
    EXPECT_EQ(von(last, saege)->belegtBis, s("00:00"));
    EXPECT_EQ(von(last, saege)->name, s("Säge"));
    // The clock wraps at midnight: 23:30 plus 90 minutes is 25:00, shown as 01:00.
    EXPECT_EQ(uhrzeitPlus(s("23:30"), 90), s("01:00"));
}

TEST_P(Werkerlast, BusinessUnitCountsAnOrderInTwoOfItsFoldersOnce) {
    const qint64 m = modell(8);
    const qint64 w = werker("Wolf", m);
    const qint64 auf = auftrag(), fremd = auftrag();
    // The load's last argument is matched with kat_nwerid: auf lies in two folders of unit 3,
    // fremd in one folder of unit 4.
    const qint64 eins = insert("kategorien", "kat_nid", {{s("kat_ntyp"), 11}, {s("kat_nwerid"), 3}});
    const qint64 zwei = insert("kategorien", "kat_nid", {{s("kat_ntyp"), 11}, {s("kat_nwerid"), 3}});
    const qint64 anderes = insert("kategorien", "kat_nid", {{s("kat_ntyp"), 11}, {s("kat_nwerid"), 4}});
    for (qint64 k : {eins, zwei})
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), k}, {s("akt_nzuord"), auf}, {s("akt_nstatus"), 11}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), anderes}, {s("akt_nzuord"), fremd}, {s("akt_nstatus"), 11}});
    tagplan(pos(auf, "1"), {{s("tag_nperid1"), w}, {s("tag_nsoll2"), 120}});
    tagplan(pos(fremd, "1"), {{s("tag_nperid1"), w}, {s("tag_nsoll2"), 60}});
    // One row although two folders match. Counted once per folder, the 120 minutes would come out
    // as 4 hours instead of 2.
    const auto imWerk = lastAufbauen(*db, kMontag, Lastansicht::Person, 3);
    EXPECT_EQ(imWerk.zeilen.size(), 1u);
    EXPECT_DOUBLE_EQ(von(imWerk, w)->geplant, 2);
    // A unit of 0 sets no filter, so both orders count: 120 + 60 minutes are 3 hours.
    EXPECT_DOUBLE_EQ(von(lastAufbauen(*db, kMontag, Lastansicht::Person, 0), w)->geplant, 3);
}

// The rows run by sort number, order and position, then name; rows equal in all three keep the
// order of their day plans' sort numbers and keys. A machine's occupied-until time is that of
// its latest start, of the first such plan in that order.
TEST_P(Werkerlast, RowsRunBySortNumberPositionAndName) {
    const qint64 m = modell(8);
    const qint64 adam = werker("Adam", m), berg = werker("Berg", m);
    const qint64 laser = maschine("Laser", m), saege = maschine("Säge", m);
    const qint64 auf = auftrag();
    const qint64 pos1 = position(auf, "100.00", "1", {{s("adt_npos"), s("1")}});
    const qint64 pos2 = position(auf, "100.00", "1", {{s("adt_npos"), s("2")}});
    // Stores one day plan with every value the sort and the end time depend on; 0 leaves a worker
    // or machine slot empty.
    const auto plan = [&](qint64 adt, int sort, qint64 w1, qint64 w2, qint64 mas, const char* start, double minuten) {
        return tagplan(adt, {{s("tag_nsort"), sort}, {s("tag_nperid1"), w1}, {s("tag_nperid2"), w2}, {s("tag_nmasid"), mas},
                             {s("tag_tstart"), s(start)}, {s("tag_nsoll2"), minuten}});
    };
    const qint64 p1 = plan(pos1, 2, berg, 0, laser, "10:00", 60);
    const qint64 p2 = plan(pos2, 1, adam, berg, laser, "08:00", 30);
    const qint64 p3 = plan(pos1, 1, berg, adam, laser, "08:00", 90);
    const qint64 p4 = plan(pos1, 1, adam, 0, laser, "08:00", 45);
    const qint64 p5 = plan(pos2, 3, 0, 0, saege, "11:00", 30);
    const qint64 p6 = plan(pos2, 0, 0, 0, saege, "11:00", 120);
    struct Fall {
        Lastansicht ansicht;
        std::vector<std::pair<qint64, qint64>> zeilen;  // day plan, worker or machine
    };
    // p3 names berg first, yet adam's row precedes berg's, since names decide within one sort
    // number and position. p3 and p4 tie for adam in all three and keep the order of their keys.
    // p5 and p6 have no worker and appear for the saw alone.
    const Fall faelle[] = {
        {Lastansicht::Person, {{p3, adam}, {p4, adam}, {p3, berg}, {p2, adam}, {p2, berg}, {p1, berg}}},
        {Lastansicht::Maschine, {{p6, saege}, {p3, laser}, {p4, laser}, {p2, laser}, {p1, laser}, {p5, saege}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ansicht == Lastansicht::Person ? "Personen" : "Maschinen");
        const auto last = lastAufbauen(*db, kMontag, f.ansicht, 0);
        std::vector<std::pair<qint64, qint64>> zeilen;
        for (const Lastzeile& z : last.zeilen)
            zeilen.emplace_back(z.tagid, z.wer);
        EXPECT_EQ(zeilen, f.zeilen);
    }
    const auto maschinen = lastAufbauen(*db, kMontag, Lastansicht::Maschine, 0);
    EXPECT_EQ(von(maschinen, laser)->belegtBis, s("11:00"));
    // Both saw plans start at 11:00. p6 comes first with sort number 0, so its 120 minutes give
    // 13:00; p5 would give 11:30.
    EXPECT_EQ(von(maschinen, saege)->belegtBis, s("13:00"));
    std::vector<qint64> details;
    for (const Lastzeile& z : lastAufbauen(*db, kMontag, Lastansicht::Person, 0).details(berg))
        details.push_back(z.tagid);
    // The details of one worker keep the order of the whole list: p3 and p2 share sort number 1
    // and differ by position, p1 has sort number 2.
    EXPECT_EQ(details, (std::vector<qint64>{p3, p2, p1}));
}

// The day-plan entry's grids and the board's are one load: for the same day the same rows with
// the same capacity, planned hours, load text, red mark and occupied-until time, whether or not
// the order is filed in a folder, per worker and per machine.
TEST_P(Werkerlast, TheDayPlanEntryShowsTheBoardsLoad) {
    const qint64 m = modell(8);
    const qint64 voll = werker("Voll", m), weg = werker("Weg", m);
    abwesenheit(weg, kMontag, 9, 8);
    const qint64 laser = maschine("Laser", m);
    const qint64 adt = pos(auftrag(), "1");  // an order in no folder
    tagplan(adt, {{s("tag_nperid1"), voll}, {s("tag_nperid2"), weg}, {s("tag_nsoll2"), 300}, {s("tag_nmasid"), laser},
                  {s("tag_tstart"), s("09:00")}});
    tagplan(adt, {{s("tag_nperid1"), voll}, {s("tag_nsoll2"), 240}, {s("tag_nmasid"), laser}, {s("tag_tstart"), s("14:30")}});
    // The two loads take different enums for the view, so each pair names the same view once for
    // tageslast and once for lastAufbauen.
    for (const auto& [sicht, ansicht] : {std::pair{Lastsicht::Personen, Lastansicht::Person}, std::pair{Lastsicht::Maschinen, Lastansicht::Maschine}}) {
        SCOPED_TRACE(ansicht == Lastansicht::Person ? "Personen" : "Maschinen");
        const auto brett = lastAufbauen(*db, kMontag, ansicht, 0);
        const auto eintrag = tageslast(*db, kMontag, sicht, 0);
        ASSERT_EQ(eintrag.summe.size(), brett.summe.size());
        // Without this check two empty loads would agree and the loop below would test nothing.
        ASSERT_FALSE(brett.summe.empty());
        // Comparing by index also requires both loads to list their totals in the same order.
        for (std::size_t i = 0; i < brett.summe.size(); ++i) {
            const Lastsumme& b = brett.summe[i];
            const Lastsumme& e = eintrag.summe[i];
            EXPECT_EQ(e.wer, b.wer);
            EXPECT_EQ(e.name, b.name);
            EXPECT_DOUBLE_EQ(e.kapazitaet, b.kapazitaet);
            EXPECT_DOUBLE_EQ(e.geplant, b.geplant);
            EXPECT_EQ(e.auslastung, b.auslastung);
            EXPECT_EQ(e.rot, b.rot);
            const auto details = eintrag.details(b.wer);
            ASSERT_EQ(details.size(), brett.details(b.wer).size());
            for (const Lastzeile& d : details)
                EXPECT_EQ(d.belegtBis, b.belegtBis) << "the machine's end, on each of its rows";
        }
    }
    const auto maschinen = tageslast(*db, kMontag, Lastsicht::Maschinen, 0);
    ASSERT_EQ(maschinen.summe.size(), 1u);
    // The later plan starts at 14:30 and runs 240 minutes, to 18:30. Both plans together make 540
    // of 480 minutes, which is 112.50 %.
    EXPECT_EQ(maschinen.details(laser).front().belegtBis, s("18:30"));
    EXPECT_EQ(maschinen.summe.front().auslastung, s(" 112.50 %"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Werkerlast, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
