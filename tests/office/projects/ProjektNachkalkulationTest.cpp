// The page "Nachkalkulation" without widgets: the records costed, the two wage options from
// the buffered project row, the margins with their expenses left out, and the invoices made
// for the project directly or through its delivery notes.
#include "office/projects/ProjektKalkulationen.h"
#include "office/projects/ProjektNachkalkulation.h"
#include "tests/office/projects/ProjektSeitenTenant.h"

using namespace mivo;
namespace pj = mivo::office::projects;

namespace mivo::test {
namespace {

using Nachkalkulation = ProjektSeitenTenant;

// Two hours are booked for a person with two rates: per_nkalk 40 gives wages of 80 and per_nstlohn
// 25 gives 50, while the time stays at 2. The stored auf_nnkstatus 1 selects the first rate at the
// start.
TEST_P(Nachkalkulation, BothWageOptionsValueTheSameBookingsBeforeTheProjectIsSaved) {
    const qint64 p = beleg(777, {{k("auf_nnkstatus"), 1}});
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}, {k("per_nstlohn"), 25}});
    buchung(huber, p, 2);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektNachkalkulation nk(projekt);
    ASSERT_TRUE(nk.rechnen());
    EXPECT_EQ(nk.kaesten().istZeit, dez("2"));
    EXPECT_EQ(nk.kaesten().istLohn, dez("80"));
    // The boxes are read again without another rechnen(), so setBerechnung() has to recalculate by
    // itself.
    ASSERT_TRUE(nk.setBerechnung(2));
    EXPECT_EQ(nk.kaesten().istLohn, dez("50"));
    EXPECT_EQ(scalar("SELECT auf_nnkstatus FROM auftrag WHERE auf_nid = ?", {p}).toInt(), 1) << "stored only with the form's OK";
}

// One hour on the project and three on its sub-project make 4 hours; with the sub-project left
// out, 1 hour at 10 remains.
TEST_P(Nachkalkulation, SubProjectsCountUnlessLeftOutAndTheBoxIsOfferedOnlyWithThem) {
    const qint64 p = beleg(777, {{k("auf_nnkstatus"), 1}});
    const qint64 allein = beleg(777);
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}});
    const qint64 huber = person("Huber", {{k("per_nkalk"), 10}});
    buchung(huber, p, 1);
    buchung(huber, unter, 3);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektNachkalkulation nk(projekt);
    EXPECT_TRUE(nk.unterprojekteAngeboten());
    nk.rechnen();
    EXPECT_EQ(nk.kaesten().istZeit, dez("4"));
    // The flag is a plain field: a change reaches the boxes only with the next rechnen().
    nk.ohneUnterprojekte = true;
    nk.rechnen();
    EXPECT_EQ(nk.kaesten().istZeit, dez("1"));
    EXPECT_EQ(nk.kaesten().istLohn, dez("10"));

    pj::Projekt& ohne = oeffnen(allein);
    EXPECT_FALSE(pj::ProjektNachkalkulation(ohne).unterprojekteAngeboten());
}

// Two hours at 50 are wages of 100, and the expenses of 15 make the total 115. The margin sets the
// invoiced 400 against the 100 alone, which gives 300, or 300 per cent of that base. With the
// expenses included it would be 285.
TEST_P(Nachkalkulation, ExpensesAreCostsButStayOutsideTheActualMargin) {
    const qint64 p = beleg(777, {{k("auf_nnkstatus"), 1}, {k("auf_nwert"), 1000}, {k("auf_ntk"), 30}});
    const qint64 huber = person("Huber", {{k("per_nkalk"), 50}});
    buchung(huber, p, 2, {{k("ist_nspesen"), 15}});
    beleg(13, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}, {k("auf_nwert"), 400}});
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektNachkalkulation nk(projekt);
    nk.rechnen();
    const pj::NachkalkKaesten& b = nk.kaesten();
    EXPECT_EQ(b.istSpesen, dez("15"));
    EXPECT_EQ(b.istGesamt, dez("115"));
    EXPECT_EQ(b.rechnungen, dez("400"));
    EXPECT_EQ(b.istDifferenz, dez("300"));
    EXPECT_EQ(pj::prozentText(b.istProzent), k("300.00"));
    // Nothing planned: the target side has only the other costs.
    EXPECT_EQ(b.sollGesamt, dez("30"));
    // The target margin starts from the project's own value auf_nwert, not from the invoices: 1000
    // - 30 = 970.
    EXPECT_EQ(b.sollDifferenz, dez("970"));
    // rechnen() also writes into the buffered project row, the amount into auf_nkalk2 and the per
    // cent value into auf_nkalk. Both happen to be 300 here; the test with the large figures tells
    // them apart.
    EXPECT_EQ(projekt.auftrag().value(k("auf_nkalk2")).toDecimal(), dez("300"));
    EXPECT_EQ(projekt.auftrag().value(k("auf_nkalk")).toDecimal(), dez("300"));
}

// Counted are 250 through the delivery note, 100 made directly and 40 of the sub-project, together
// 390, or 350 without the sub-project. The 999 belongs to no project and the 777 is a document of
// kind 10, so neither may enter the sum.
TEST_P(Nachkalkulation, InvoicesMadeThroughDeliveryNotesCountAndOthersDoNot) {
    const qint64 p = beleg(777);
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}});
    const qint64 lieferschein = beleg(14, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}});
    beleg(13, {{k("auf_nprojekt"), p}, {k("auf_ndach"), lieferschein}, {k("auf_nwert"), 250}});
    beleg(13, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}, {k("auf_nwert"), 100}});
    beleg(13, {{k("auf_nprojekt"), unter}, {k("auf_ndach"), unter}, {k("auf_nwert"), 40}});
    beleg(13, {{k("auf_nwert"), 999}});
    beleg(10, {{k("auf_nprojekt"), p}, {k("auf_nwert"), 777}});
    pj::Projekt& projekt = oeffnen(p);
    // A recognisable value in the buffer, so that "left alone" can be told from "overwritten with
    // zero" after rechnen().
    projekt.auftrag().setValue(k("auf_nkalk"), db::Value(dez("12.5")));
    pj::ProjektNachkalkulation nk(projekt);
    nk.rechnen();
    EXPECT_EQ(nk.kaesten().rechnungen, dez("390"));
    // No actual cost: the per cent value has no base and the stored one stays.
    EXPECT_EQ(pj::prozentText(nk.kaesten().istProzent), k("--"));
    EXPECT_EQ(projekt.auftrag().value(k("auf_nkalk")).toDecimal(), dez("12.5"));
    nk.ohneUnterprojekte = true;
    nk.rechnen();
    EXPECT_EQ(nk.kaesten().rechnungen, dez("350"));
}

// 200 hours at 99999 cost 19999800 and nothing is invoiced, so the difference is that sum negated.
// The per cent value is -100 and fits, so auf_nkalk is written although auf_nkalk2 is not: each
// field is decided on its own.
TEST_P(Nachkalkulation, FiguresTooLargeForTheProjectRowAreShownButLeaveTheStoredOnes) {
    const qint64 p = beleg(777, {{k("auf_nnkstatus"), 1}, {k("auf_nwert"), 500}, {k("auf_nkalk2"), 12.5}});
    const qint64 huber = person("Huber", {{k("per_nkalk"), 99999}});
    buchung(huber, p, 200);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektNachkalkulation nk(projekt);
    ASSERT_TRUE(nk.rechnen());
    EXPECT_EQ(nk.kaesten().istDifferenz, dez("-19999800"));
    EXPECT_EQ(projekt.auftrag().value(k("auf_nkalk2")).toDecimal(), dez("12.5")) << "-19999800.00 does not fit N(10,2)";
    EXPECT_EQ(projekt.auftrag().value(k("auf_nkalk")).toDecimal(), dez("-100"));

    // A refused value must change nothing: the call returns false, the user is told, and both the
    // row and the box keep 500.
    EXPECT_FALSE(nk.setErloes(dez("123456789")));
    EXPECT_EQ(messages.shown().back().text, k("Der Erlös 123456789.00 ist zu groß."));
    EXPECT_EQ(projekt.auftrag().value(k("auf_nwert")).toDecimal(), dez("500"));
    EXPECT_EQ(nk.kaesten().erloes, dez("500"));
}

// A calculation position whose article has one line in hours at 40 and, when given, one
// material line.
qint64 kalkulation(ProjektSeitenTenant& t, qint64 auf, double menge, double stunden, double material = 0) {
    const qint64 pos = t.position(auf, {{k("adt_nmenge"), menge}, {k("adt_nrev"), 0}, {k("adt_npos"), k("1")}});
    const qint64 art = t.insert("artikel", {{k("art_nadtid"), pos}, {k("art_nfert"), 4}});
    // The hours are meant per unit of the position: a quantity of 2 with 1.5 hours gives a target
    // of 3 hours and, at 40, wages of 120.
    t.insert("stueckliste", {{k("stu_nartid"), art}, {k("stu_nmenge"), stunden}, {k("stu_npreis"), 40}, {k("stu_nkalk1"), 1},
                             {k("stu_neinid"), t.stunde}});
    if (material != 0)
        t.insert("stueckliste", {{k("stu_nartid"), art}, {k("stu_nmenge"), 1}, {k("stu_npreis"), material}, {k("stu_nkalk1"), 1},
                                 {k("stu_neinid"), t.stueck}});
    return pos;
}

// The positions give 2 x 1.5 = 3 hours, 1 x 1 = 1 hour and, in the sub-project, 1 x 2 = 2 hours: 6
// in all, at 40 each 240. Material comes from the first position only, 2 x 10 = 20.
TEST_P(Nachkalkulation, TheTargetFollowsTheSelectedPositionsAndTheSubProjects) {
    const qint64 p = beleg(777, {{k("auf_nnkstatus"), 1}});
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}, {k("auf_ndach"), p}});
    kalkulation(*this, p, 2, 1.5, 10);
    const qint64 zweite = kalkulation(*this, p, 1, 1);
    kalkulation(*this, unter, 1, 2);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektNachkalkulation nk(projekt);
    struct Fall {
        const char* wann;
        bool ohneUnterprojekte;
        const char *zeit, *lohn, *material;
    };
    // A failed ASSERT leaves only this lambda, so the later cases still run; the trace names the
    // case that failed.
    const auto pruefen = [&](const Fall& f) {
        SCOPED_TRACE(f.wann);
        nk.ohneUnterprojekte = f.ohneUnterprojekte;
        ASSERT_TRUE(nk.rechnen());
        EXPECT_EQ(nk.kaesten().sollZeit, dez(f.zeit));
        EXPECT_EQ(nk.kaesten().sollLohn, dez(f.lohn));
        EXPECT_EQ(nk.kaesten().sollMaterial, dez(f.material));
    };
    pruefen({"all", false, "6", "240", "20"});
    pruefen({"without sub-projects", true, "4", "160", "20"});
    // "Auswahl" off on the calculation page: the position is an alternative and no target.
    pj::ProjektKalkulationen kalk(projekt, {});
    kalk.aktivieren();
    // The row is looked up by record id, so the test does not depend on the list's order. The
    // index stays -1 when nothing matches, and the assertion below stops that before it is used.
    int zeile = -1;
    for (int i = 0; i < int(kalk.zeilen().size()); ++i)
        if (kalk.zeilen()[std::size_t(i)].id == zweite)
            zeile = i;
    ASSERT_GE(zeile, 0);
    ASSERT_TRUE(kalk.auswahlUmschalten(zeile));
    // The same nk object has to see the change made through the other page object, as both work on
    // one Projekt. The second position's hour drops out: 4 - 1 = 3 hours and 160 - 40 = 120.
    pruefen({"one unselected", true, "3", "120", "20"});
}

INSTANTIATE_TEST_SUITE_P(Engines, Nachkalkulation, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
