// Post-costing of a project: which records, bookings and cost lines count, the rates of the
// wage options, cost lines by cost kind, target hours per cost type, one position.
#include "production/costing/Projektmodus.h"
#include "tests/production/costing/ProjektkostenTenant.h"

#include <map>

using namespace mivo;
namespace nk = mivo::sales::postcosting;

namespace mivo::test {
namespace {

// Fixture for the project costing: each test builds its own projects, people, bookings and cost
// lines through the tenant's helpers, runs the routine and checks the totals and rows it returns.
// The suite runs once per database engine, so the expected figures must not depend on how one
// engine rounds or sorts.
class Projektmodus : public ProjektkostenTenant {
protected:
    // Starts from an empty result on each call, so figures of an earlier run cannot leak into the
    // next comparison. The period stays unset here; tests that need one fill the call themselves.
    nk::NachkalkErgebnis rechnen(qint64 projekt, qint64 position = 0, bool ohneUnterprojekte = false) {
        nk::NachkalkAufruf a;
        a.nid = projekt;
        a.nadtid = position;
        a.lkeineunterprojekte = ohneUnterprojekte;
        nk::NachkalkErgebnis e;
        auto s = session();
        production::costing::projektNachkalk(*s, a, e);
        return e;
    }
    // The pointer leads into the vector inside e, so e must outlive it: pass a named result, not a
    // temporary. A missing cost type gives nullptr, which is why the tests assert on it before
    // they read a field.
    static const nk::Kostenartzeile* zeile(const nk::NachkalkErgebnis& e, qint64 grp) {
        for (const nk::Kostenartzeile& z : e.curplanung2)
            if (z.perNgrpid == grp)
                return &z;
        return nullptr;
    }
};

TEST_P(Projektmodus, TheProjectAndItsDirectSubProjectsAreCostedUnlessLeftOut) {
    const qint64 projekt = beleg(777, {{k("auf_nnkstatus"), 1}});
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), projekt}});
    // Hangs below the sub-project, not below the project itself, so it is two levels down and must
    // stay out of the sums.
    const qint64 enkel = beleg(777, {{k("auf_nprojekt"), unter}});
    const qint64 fremd = beleg(777);
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}});
    // Hours of 1, 2, 4 and 8 give a different sum for every combination, so a wrong total tells
    // which project was wrongly counted or missed. Here 3 = 1 + 2 means project plus direct
    // sub-project. The material prices 10, 20 and 40 work the same way.
    buchung(huber, projekt, 1);
    buchung(huber, unter, 2);
    buchung(huber, enkel, 4);
    buchung(huber, fremd, 8);
    const qint64 material = kostenart("Material", 2);
    kostenzeile(projekt, material, 1, 10);
    kostenzeile(unter, material, 1, 20);
    kostenzeile(enkel, material, 1, 40);

    const nk::NachkalkErgebnis alle = rechnen(projekt);
    EXPECT_EQ(alle.summen.nistzeit, dez("3"));
    EXPECT_EQ(alle.summen.nistlohn, dez("120"));
    EXPECT_EQ(alle.summen.nistmat, dez("30"));
    // 3 h at 40 make 120 in wages, and 10 + 20 make 30 in material, together 150.
    EXPECT_EQ(alle.summen.nkostgesamt, dez("150"));
    EXPECT_EQ(alle.curplanung.size(), 2u);

    // With the sub-projects left out, the project keeps its own hour and its own 10 of material.
    const nk::NachkalkErgebnis eigen = rechnen(projekt, 0, true);
    EXPECT_EQ(eigen.summen.nistzeit, dez("1"));
    EXPECT_EQ(eigen.summen.nistmat, dez("10"));
}

TEST_P(Projektmodus, RatesFollowTheWageOptionWithDatedWagesAndNoWageTypeFactor) {
    const qint64 kalk = kostenart("Montage", 1);
    const qint64 huber = person("Huber", {{k("per_nkalk"), 45}, {k("per_nstlohn"), 30}, {k("per_ngrpid"), kalk}});
    // Has no costing wage of its own, so the global default set below has to step in.
    const qint64 ohneLohn = person("Neu");
    const qint64 datiert = person("Alt", {{k("per_nkalk"), 45}, {k("per_nstlohn"), 30}});
    // The dated row carries both rates, 50 and 35, so it can be told apart from the person's own
    // 45 and 30 under either wage option.
    insert("perlohn", "pel_nid",
           {{k("pel_nperid"), datiert}, {k("pel_dvon"), QDate(2024, 3, 1)}, {k("pel_dbis"), QDate(2024, 3, 31)}, {k("pel_nkalk"), 50},
            {k("pel_nstlohn"), 35}});
    // If the 50 were applied as a percentage, 2 h at 45 would come to 45.00 instead of the 90.00
    // expected below.
    const qint64 halb = insert("lohnart", "loh_nid", {{k("loh_cbez"), k("Halb")}, {k("loh_nsatz"), 50}, {k("loh_lzuschlag"), true}});
    // Default costing wage for people without one: 2 h at 20 give the 40.00 of the case with
    // ohneLohn.
    frame::saveglobsetting(k("kalklohn"), k("20"));
    struct Fall {
        const char* name;
        int option;
        qint64 person;
        QVariantMap mehr;
        const char* lohn;  // for 2 hours
    };
    // Each expected wage is 2 h times one rate: 45 costing wage, 30 internal wage, 50 and 35 from
    // the dated row, 20 from the default. The case with its own rate uses 45 under option 2, so
    // falling back to the internal wage would show as 60.00.
    const Fall faelle[] = {
        {"option 1: costing wage", 1, huber, {}, "90.00"},
        {"option 0 counts as 1", 0, huber, {}, "90.00"},
        {"option 2: internal hourly wage", 2, huber, {}, "60.00"},
        {"own rate under every option", 2, huber, {{k("ist_nsatz"), 45}}, "90.00"},
        {"dated row covering the day", 1, datiert, {}, "100.00"},
        {"dated row, option 2", 2, datiert, {}, "70.00"},
        {"dated row not covering the day", 1, datiert, {{k("tag"), QDate(2024, 4, 2)}}, "90.00"},
        {"default costing wage", 1, ohneLohn, {}, "40.00"},
        {"a factor-50 wage type counts in full", 1, huber, {{k("ist_nlohid"), halb}}, "90.00"},
        {"a running booking", 1, huber, {{k("ist_nart"), 1}}, "90.00"},
        {"an interrupted booking", 1, huber, {{k("ist_nart"), 3}}, "90.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new project per case keeps the bookings apart; in a shared project the hours and wages
        // of earlier cases would add up.
        const qint64 projekt = beleg(777, {{k("auf_nnkstatus"), f.option}});
        buchung(f.person, projekt, 2, f.mehr);
        const nk::NachkalkErgebnis e = rechnen(projekt);
        // Has to be an ASSERT, because the next line reads element 0 and would be undefined on an
        // empty list.
        ASSERT_EQ(e.curplanung.size(), 1u);
        EXPECT_EQ(e.curplanung[0].lohn, dez(f.lohn));
        EXPECT_EQ(e.summen.nistlohn, dez(f.lohn));
        EXPECT_EQ(e.summen.nistzeit, dez("2"));
    }
    // The default wage is applied while calculating and must not be written back to the person.
    EXPECT_EQ(scalar("SELECT per_nkalk FROM person WHERE per_nid = ?", {ohneLohn}).toDouble(), 0.0) << "a read changes no person";

    const qint64 projekt = beleg(777);
    buchung(huber, projekt, 2, {{k("ist_nlohid"), halb}, {k("ist_nspesen"), 12.5}});
    // Kind 4 is the resumed booking. Its hour is missing from the list and from the cost type row,
    // which stays at 2 h and 90.
    buchung(huber, projekt, 1, {{k("ist_nart"), 4}});
    const nk::NachkalkErgebnis e = rechnen(projekt);
    ASSERT_EQ(e.curplanung.size(), 1u) << "a resumed booking does not appear";
    const nk::Zeitzeile& z = e.curplanung[0];
    EXPECT_EQ(z.name, k("Huber"));
    // The test gives the booking no cost type, so the line is expected to carry the one from the
    // person record.
    EXPECT_EQ(z.perNgrpid, kalk);
    EXPECT_TRUE(z.lzuschlag);
    EXPECT_EQ(z.lohCbez, k("Halb"));
    EXPECT_EQ(e.summen.nistspesen, dez("12.5"));
    ASSERT_NE(zeile(e, kalk), nullptr);
    EXPECT_EQ(zeile(e, kalk)->kostenart, k("Montage"));
    EXPECT_EQ(zeile(e, kalk)->stunden, dez("2"));
    EXPECT_EQ(zeile(e, kalk)->lohn, dez("90"));
}

// The surcharge in auf_nmatauf belongs to the project that owns the line: 0 on the project, 10 and
// 5 per cent on the two sub-projects. The kind given to kostenart then decides whether a line ends
// up in material, expenses or labour.
TEST_P(Projektmodus, CostLinesCountByTheKindOfTheirCostType) {
    const qint64 projekt = beleg(777, {{k("auf_nmatauf"), 0}});
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), projekt}, {k("auf_nmatauf"), 10}});
    const qint64 material = kostenart("Material", 2);
    const qint64 fremd = kostenart("Fremdleistung", 3);
    const qint64 lohn = kostenart("Lohn", 1);
    const qint64 montage = kostenart("Montage", 1);
    // The part kind of this article sends its line to the electrical share; the lines without an
    // article land in the mechanical share.
    const qint64 elektro = insert("artikel", "art_nid", {{k("art_nnr"), k("E1")}, {k("art_cteilart"), k("EKX")}});
    kostenzeile(unter, material, 1, 100, {{k("maf_nkalk3"), 25}});
    kostenzeile(projekt, fremd, 1, 200);
    beleg(777);  // a foreign project's surcharge plays no part
    const qint64 fremdSub = beleg(777, {{k("auf_nprojekt"), projekt}, {k("auf_nmatauf"), 5}});
    kostenzeile(fremdSub, fremd, 1, 200);
    // Labour entered in hours counts like a booking: quantity 4 goes into the hours and 4 × 50 =
    // 200 into the wages.
    kostenzeile(projekt, montage, 4, 50, {{k("maf_neinid"), stunde}});
    kostenzeile(projekt, lohn, 1, 70);                                  // labour in pieces: no actual material
    kostenzeile(projekt, 0, 1, 30, {{k("maf_nartid"), elektro}});        // no cost type: material
    kostenzeile(projekt, material, 1, 999, {{k("maf_nergid"), -2}});     // a manual target value
    kostenzeile(projekt, material, 1, 999, {{k("maf_neinid"), 4711}});   // its unit does not exist
    kostenzeile(projekt, material, 1, 5, {{k("maf_neinid"), 0}});        // empty unit: pieces

    const nk::NachkalkErgebnis e = rechnen(projekt);
    EXPECT_EQ(e.summen.nistmat, dez("145")) << "110 with the sub-project's surcharge, 30 without cost type, 5 in pieces";
    EXPECT_EQ(e.summen.nistmat_netto, dez("115"));
    EXPECT_EQ(e.summen.nistmat_elektro, dez("30"));
    // The two shares add up to the whole material, 30 + 115 = 145, with the sub-project's
    // surcharge included.
    EXPECT_EQ(e.summen.nistmat_mech, dez("115"));
    EXPECT_EQ(e.summen.nistspesen, dez("410")) << "200 without, 210 with a surcharge of 5 %";
    EXPECT_EQ(e.summen.nistzeit, dez("4"));
    // Hours that come from cost lines are kept apart from the production hours, which therefore
    // stay at 0.
    EXPECT_EQ(e.summen.nistzeit_sonstiges, dez("4"));
    EXPECT_EQ(e.summen.nistzeit_fertigung, dez("0"));
    EXPECT_EQ(e.summen.nistlohn, dez("200"));
    // Wages 200 plus material 145. The 410 of external work shown under expenses is not part of
    // this total, nor is the 70 of labour in pieces.
    EXPECT_EQ(e.summen.nkostgesamt, dez("345"));
    ASSERT_NE(zeile(e, material), nullptr);
    // The row adds the bare line amounts, 100 + 5, while the material total above takes the 100 as
    // 110. The row and the total differ on purpose of the surcharge, so they cannot be compared
    // directly.
    EXPECT_EQ(zeile(e, material)->lohn, dez("105")) << "without the surcharge";
    ASSERT_NE(zeile(e, montage), nullptr);
    EXPECT_EQ(zeile(e, montage)->stunden, dez("4"));
    EXPECT_EQ(zeile(e, montage)->lohn, dez("200"));
    // Lines without a cost type collect in a row with key 0, whose name is thirty blanks rather
    // than an empty string.
    ASSERT_NE(zeile(e, 0), nullptr);
    EXPECT_EQ(zeile(e, 0)->kostenart, QString(30, u' '));
}

TEST_P(Projektmodus, TargetHoursPerCostTypeFromTheBillsOfTheCurrentRevision) {
    const qint64 projekt = beleg(777);
    const qint64 montage = kostenart("Montage", 1);
    const qint64 material = kostenart("Material", 2);
    // Gives a position a costing article with three bill lines: labour in hours, material with
    // factor, surcharge and coating, and a line of 1000 whose unit does not exist. That last one
    // must stay out, and its size makes it obvious if it does not.
    const auto stueckliste = [&](qint64 pos) {
        const qint64 art = insert("artikel", "art_nid", {{k("art_nadtid"), pos}, {k("art_nfert"), 4}});
        insert("stueckliste", "stu_nid",
               {{k("stu_nartid"), art}, {k("stu_nmenge"), 2}, {k("stu_npreis"), 60}, {k("stu_nkalk1"), 1}, {k("stu_neinid"), stunde},
                {k("stu_ngrpid"), montage}});
        insert("stueckliste", "stu_nid",
               {{k("stu_nartid"), art}, {k("stu_nmenge"), 1}, {k("stu_npreis"), 10}, {k("stu_nkalk1"), 1.5}, {k("stu_nkalk4"), 10},
                {k("stu_ngew"), 2}, {k("stu_nbeschichtung"), 3}, {k("stu_neinid"), stueck}, {k("stu_ngrpid"), material}});
        insert("stueckliste", "stu_nid",
               {{k("stu_nartid"), art}, {k("stu_nmenge"), 1}, {k("stu_npreis"), 1000}, {k("stu_nkalk1"), 1}, {k("stu_neinid"), 4711}});
    };
    // The quantities 3, 5, 7 and 9 show which position was counted. Just the first one is: the
    // second has another revision, the third has adt_laktiv set, which takes it out here, and the
    // fourth is cancelled.
    stueckliste(position(projekt, 3, {{k("adt_nrev"), 1}}));
    stueckliste(position(projekt, 5, {{k("adt_nrev"), 0}}));
    stueckliste(position(projekt, 7, {{k("adt_nrev"), 1}, {k("adt_laktiv"), true}}));
    stueckliste(position(projekt, 9, {{k("adt_nrev"), 1}, {k("adt_lstorno"), true}}));

    const nk::NachkalkErgebnis e = rechnen(projekt);
    // The list of target hours holds labour cost types, so the material line gets no entry here
    // although it has a row in curplanung2.
    ASSERT_EQ(e.cursollgrp.size(), 1u);
    EXPECT_EQ(e.cursollgrp[0].kostenart, k("Montage"));
    // 2 h per piece times position quantity 3 give 6 h, and 6 h at 60 give 360.
    EXPECT_EQ(e.cursollgrp[0].sollzeit, dez("6"));
    EXPECT_EQ(e.cursollgrp[0].solllohn, dez("360"));
    const nk::Kostenartzeile* m = zeile(e, montage);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sollstunden, dez("6"));
    // The difference is target minus actual. Nothing is booked in this project, so it equals the
    // full target.
    EXPECT_EQ(m->diff, dez("6"));
    EXPECT_EQ(m->solllohn, dez("360"));
    EXPECT_EQ(m->difflohn, dez("360"));
    EXPECT_EQ(e.summen.nsollzeit, dez("6"));
    EXPECT_EQ(e.summen.nsolllohn, dez("360"));
    // 3 × (ROUND(10 × 1.5 × 1.1, 2) = 16.50) + 3 × ROUND(2 × 3 × 1, 2)
    EXPECT_EQ(e.summen.nmat, dez("67.5"));
    EXPECT_EQ(e.summen.nsollmat, dez("67.5"));
    // Leaves out the factor 1.5 and the 10 per cent but keeps the coating: 3 × 10 + 3 × 6 = 48.
    EXPECT_EQ(e.summen.nsollmat_netto, dez("48"));
    ASSERT_NE(zeile(e, material), nullptr);
    // For material the field solllohn holds the target amount, not a wage; the hours of such a row
    // stay at 0.
    EXPECT_EQ(zeile(e, material)->solllohn, dez("67.5"));
    EXPECT_EQ(zeile(e, material)->sollstunden, dez("0"));
}

TEST_P(Projektmodus, OnePositionCostsItsOwnBookingsAndLinesAndAnUnknownProjectLeavesTheTotals) {
    const qint64 projekt = beleg(777);
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), projekt}, {k("auf_nmatauf"), 10}});
    // The position lies in the sub-project while the costing is started from the main project, so
    // the search for it has to reach the sub-projects too.
    const qint64 pos = position(unter, 1);
    const qint64 andere = position(unter, 1);
    const qint64 fremd = position(beleg(777), 1);
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}});
    buchung(huber, unter, 2, {{k("ist_nadtid"), pos}});
    buchung(huber, unter, 5, {{k("ist_nadtid"), andere}});
    buchung(huber, projekt, 7);
    const qint64 material = kostenart("Material", 2);
    kostenzeile(unter, material, 1, 100, {{k("maf_nadtid"), pos}});
    // Names no position, so it drops out when one position is costed: 100 plus 10 per cent gives
    // 110, without the 50.
    kostenzeile(unter, material, 1, 50);

    const nk::NachkalkErgebnis e = rechnen(projekt, pos);
    EXPECT_EQ(e.summen.nistzeit, dez("2"));
    EXPECT_EQ(e.summen.nistmat, dez("110"));

    // A position from a project outside this one gives empty lists and zero totals rather than the
    // figures of the whole project.
    const nk::NachkalkErgebnis leer = rechnen(projekt, fremd);
    EXPECT_TRUE(leer.curplanung.empty());
    EXPECT_TRUE(leer.curplanung2.empty());
    EXPECT_EQ(leer.summen.nistzeit, dez("0"));
    EXPECT_EQ(leer.summen.nkostgesamt, dez("0"));

    nk::NachkalkErgebnis unbekannt;
    // A marker value: the routine must return without touching the result when the project does
    // not exist, so the 9 has to survive.
    unbekannt.summen.nistzeit = dez("9");
    nk::NachkalkAufruf a;
    a.nid = 999999;
    auto s = session();
    production::costing::projektNachkalk(*s, a, unbekannt);
    EXPECT_EQ(unbekannt.summen.nistzeit, dez("9"));
}

TEST_P(Projektmodus, ThePeriodLimitsTheBookingsOnly) {
    const qint64 projekt = beleg(777);
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}});
    // One day before the period. The other two bookings lie exactly on its first and last day, and
    // 2 + 4 = 6 shows that both ends are included.
    buchung(huber, projekt, 1, {{k("tag"), QDate(2024, 2, 29)}});
    buchung(huber, projekt, 2, {{k("tag"), QDate(2024, 3, 1)}});
    buchung(huber, projekt, 4, {{k("tag"), QDate(2024, 3, 31)}});
    // Dated years before the period and still counted, since the period does not apply to cost
    // lines.
    kostenzeile(projekt, kostenart("Material", 2), 1, 10, {{k("maf_ddatum"), QDate(2020, 1, 1)}});
    nk::NachkalkAufruf a;
    a.nid = projekt;
    a.dvon = QDate(2024, 3, 1);
    a.dbis = QDate(2024, 3, 31);
    nk::NachkalkErgebnis e;
    auto s = session();
    production::costing::projektNachkalk(*s, a, e);
    EXPECT_EQ(e.summen.nistzeit, dez("6"));
    EXPECT_EQ(e.summen.nistmat, dez("10"));
    a.dbis = QDate();
    // The same result object is used again, so the 0 also shows that a run on an existing project
    // replaces the 6 h left from the run before.
    production::costing::projektNachkalk(*s, a, e);
    EXPECT_EQ(e.summen.nistzeit, dez("0")) << "a period with a start and no end holds no day";
}

// The page's summed lines must give every figure the booking lines give: wages rounded per
// booking, own rates, dated wages per day, kinds below 0, expenses, the period, a person that
// is gone and the order in which the cost types first appear.
TEST_P(Projektmodus, SummedLinesGiveTheFiguresOfTheBookingLines) {
    const qint64 montage = kostenart("Montage", 1);
    const qint64 planung = kostenart("Planung", 1);
    const qint64 projekt = beleg(777, {{k("auf_nnkstatus"), 1}});
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), projekt}});
    const qint64 huber = person("Huber", {{k("per_nkalk"), 45}, {k("per_ngrpid"), montage}});
    const qint64 datiert = person("Alt", {{k("per_nkalk"), 45}, {k("per_ngrpid"), planung}});
    const qint64 weg = person("Weg", {{k("per_nkalk"), 45}});
    insert("perlohn", "pel_nid",
           {{k("pel_nperid"), datiert}, {k("pel_dvon"), QDate(2024, 3, 1)}, {k("pel_dbis"), QDate(2024, 3, 10)}, {k("pel_nkalk"), 50}});
    insert("perlohn", "pel_nid",
           {{k("pel_nperid"), datiert}, {k("pel_dvon"), QDate(2024, 3, 11)}, {k("pel_dbis"), QDate(2024, 3, 31)}, {k("pel_nkalk"), 55}});
    // 0.0101 h at 45.00 is 0.45 a booking: three make 1.35 in the list, 1.36 in the total.
    for (int i = 0; i < 3; ++i)
        buchung(huber, i % 2 ? projekt : unter, 0.0101, {{k("tag"), QDate(2024, 3, 20)}, {k("ist_nspesen"), 0.1}});
    buchung(huber, projekt, 0.0101, {{k("tag"), QDate(2024, 3, 21)}, {k("ist_nspesen"), 0.2}});
    buchung(huber, projekt, 1.5, {{k("tag"), QDate(2024, 3, 22)}, {k("ist_nsatz"), 61.11}});
    // A kind below 0 counts like an ordinary booking: 2 h at 45 give 90.
    buchung(huber, projekt, 2, {{k("tag"), QDate(2024, 3, 22)}, {k("ist_nart"), -1}});
    buchung(huber, projekt, 1, {{k("tag"), QDate(2024, 3, 22)}, {k("ist_ngrpid"), planung}});
    // Planung appears first, on the 5th: 50.00 to the 10th, 55.00 after, 45.00 outside both.
    buchung(datiert, unter, 0.3333, {{k("tag"), QDate(2024, 3, 5)}});
    buchung(datiert, projekt, 0.3333, {{k("tag"), QDate(2024, 3, 12)}});
    buchung(datiert, projekt, 0.3333, {{k("tag"), QDate(2024, 4, 2)}});
    // Same person, day and cost type as the booking two lines above, but with its own rate.
    // Summing by these three alone would merge the two at one rate.
    buchung(datiert, projekt, 1, {{k("tag"), QDate(2024, 3, 12)}, {k("ist_nsatz"), 70}});
    buchung(datiert, projekt, 8, {{k("tag"), QDate(2099, 1, 1)}});
    buchung(weg, projekt, 3);
    // The person is flagged as deleted after the booking was made, so the booking points to
    // someone a lookup no longer finds. The literal comes from the database object because the
    // engines write boolean values differently.
    db->exec(k("UPDATE person SET row_deleted = ") + db->trueLiteral() + k(" WHERE per_nid = ?"), {weg});

    struct Fall {
        const char* name;
        QDate von, bis;
    };
    // Null dates mean no limit. The period from the 12th to the 21st cuts through the bookings, so
    // summing must respect both ends as well.
    const Fall faelle[] = {{"the whole time", {}, {}}, {"a period", QDate(2024, 3, 12), QDate(2024, 3, 21)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        nk::NachkalkAufruf a;
        a.nid = projekt;
        a.dvon = f.von;
        a.dbis = f.bis;
        auto s = session();
        nk::NachkalkErgebnis zeilen, summen;
        production::costing::projektNachkalk(*s, a, zeilen);
        // The one change between the two runs, so any difference in the figures comes from the
        // summing.
        a.lsummen = true;
        production::costing::projektNachkalk(*s, a, summen);
        EXPECT_EQ(summen.summen.nistzeit, zeilen.summen.nistzeit);
        EXPECT_EQ(summen.summen.nistlohn, zeilen.summen.nistlohn);
        EXPECT_EQ(summen.summen.nistspesen, zeilen.summen.nistspesen);
        EXPECT_EQ(summen.summen.nistzeit_fertigung, zeilen.summen.nistzeit_fertigung);
        // Must stop the test on a mismatch, because the loop indexes both lists. Comparing by
        // index also checks that the cost types come in the same order.
        ASSERT_EQ(summen.curplanung2.size(), zeilen.curplanung2.size());
        for (std::size_t i = 0; i < zeilen.curplanung2.size(); ++i) {
            EXPECT_EQ(summen.curplanung2[i].perNgrpid, zeilen.curplanung2[i].perNgrpid) << i;
            EXPECT_EQ(summen.curplanung2[i].stunden, zeilen.curplanung2[i].stunden) << i;
            EXPECT_EQ(summen.curplanung2[i].lohn, zeilen.curplanung2[i].lohn) << i;
        }
        // Per person and cost type, as the report groups them.
        auto jePerson = [](const nk::NachkalkErgebnis& e) {
            std::map<std::pair<qint64, qint64>, std::pair<db::Decimal, db::Decimal>> m;
            for (const nk::Zeitzeile& z : e.curplanung) {
                auto& [stunden, lohn] = m[{z.perNid, z.perNgrpid}];
                // If an addition yields no value, the sum so far is kept and that line is left out
                // of it.
                stunden = db::Decimal::add(stunden, z.istzeit).value_or(stunden);
                lohn = db::Decimal::add(lohn, z.lohn).value_or(lohn);
            }
            return m;
        };
        EXPECT_EQ(jePerson(summen), jePerson(zeilen));
    }
    nk::NachkalkAufruf a;
    a.nid = projekt;
    nk::NachkalkErgebnis e;
    auto s = session();
    production::costing::projektNachkalk(*s, a, e);
    ASSERT_FALSE(e.curplanung2.empty());
    EXPECT_EQ(e.curplanung2[0].perNgrpid, planung) << "the cost type booked first comes first";
    // 4 × 0.45, 1.5 h at 61.11 and 2 h of kind −1; the hour under Planung is not Montage's.
    ASSERT_NE(zeile(e, montage), nullptr);
    // 1.80 + 91.67 + 90.00 = 183.47, where 1.5 × 61.11 = 91.665 is rounded to 91.67 for its own
    // booking.
    EXPECT_EQ(zeile(e, montage)->lohn, dez("183.47"));
    // Three times 0.1 and once 0.2; the other bookings carry no expenses.
    EXPECT_EQ(e.summen.nistspesen, dez("0.5"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Projektmodus, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
