// The page "Kalkulationen" without widgets: revisions and their tabs, "Auswahl", new and
// current revision, deleting with the sub-projects' positions refused, the project's value.
#include "office/projects/ProjektKalkulationen.h"
#include "tests/office/projects/ProjektSeitenTenant.h"

using namespace mivo;
namespace pj = mivo::office::projects;

namespace mivo::test {
namespace {

class Kalkulationen : public ProjektSeitenTenant {
protected:
    // Adds a position with its number, revision and price. storno marks the positions of a
    // revision that is not the current one.
    qint64 kalkulation(qint64 auf, const char* nr, int rev, double vk, bool storno = false) {
        return position(auf, {{k("adt_npos"), k(nr)}, {k("adt_nrev"), rev}, {k("adt_nvk"), vk}, {k("adt_lstorno"), storno},
                              {k("adt_cprodukt"), k(nr)}});
    }
    // The indexes of all rows now shown. They refer to the loaded revision, so they have to be
    // built again after another one is shown.
    std::vector<int> alle(const pj::ProjektKalkulationen& s) {
        std::vector<int> r;
        for (int i = 0; i < int(s.zeilen().size()); ++i)
            r.push_back(i);
        return r;
    }
    int stornoZahl(qint64 auf, int rev) {
        return anzahl("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_nrev = ? AND adt_lstorno = ?", {auf, rev, true});
    }
};

TEST_P(Kalkulationen, AProjectWithoutPositionsShowsOneTabAndNothingToSum) {
    pj::Projekt& projekt = oeffnen(beleg(777, {{k("auf_cfaufnr"), k("2024-017")}}));
    pj::ProjektKalkulationen s(projekt, {});
    s.aktivieren();
    EXPECT_EQ(s.tabs(), QStringList{k("aktuelle Kalkulation")});
    EXPECT_EQ(s.aktuelleRevision(), 0);
    EXPECT_TRUE(s.zeilen().empty());
    EXPECT_EQ(s.summe(), dez("0"));
    EXPECT_EQ(pj::revisionsbuchstabe(0), k("A"));
    // The letters A to Z cover 0 to 25, so counting goes on with AA for 26 and AB for 27.
    EXPECT_EQ(pj::revisionsbuchstabe(27), k("AB"));
}

TEST_P(Kalkulationen, ANewRevisionFromAllOfAIsCurrentAndDeletingItMakesAcurrentAgain) {
    const qint64 p = beleg(777, {{k("auf_cfaufnr"), k("2024-017")}});
    kalkulation(p, "2024-017/001", 0, 10);
    kalkulation(p, "2024-017/002", 0, 20);
    kalkulation(p, "2024-017/003", 0, 30);
    pj::Projekt& projekt = oeffnen(p);
    int gespeichert = 0;
    // Counts the saves and reports success each time, as the counter is above 0 after the first
    // increment.
    pj::ProjektKalkulationen s(projekt, [&] { return ++gespeichert > 0; });
    s.aktivieren();
    ASSERT_EQ(s.zeilen().size(), 3u);
    EXPECT_EQ(s.summe(), dez("60"));

    ASSERT_EQ(s.neueRevision(alle(s)), 1);
    EXPECT_EQ(gespeichert, 1) << "the project is saved before positions are made from it";
    // Loads the page again, so that the tabs and rows include the revision just made.
    s.aktivieren(s.gezeigteRevision());
    EXPECT_EQ(s.tabs(), (QStringList{k("Version A"), k("Version B")}));
    EXPECT_EQ(s.aktuelleRevision(), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_nrev = 1", {p}), 3);
    // Making the copy cancels the three positions of A; the copies in B are the ones in force.
    EXPECT_EQ(stornoZahl(p, 0), 3);
    EXPECT_EQ(stornoZahl(p, 1), 0);
    s.aktivieren(1);
    // Still 60 and not 120: the sum covers only the revision shown, not both copies.
    EXPECT_EQ(s.summe(), dez("60"));
    QStringList nummern;
    for (const pj::Kalkulationszeile& z : s.zeilen())
        nummern << z.nummer;
    EXPECT_EQ(nummern, (QStringList{k("2024-017/001"), k("2024-017/002"), k("2024-017/003")}));

    // The rows shown are those of B. Once its last position is gone, A is current again, which
    // includes taking back the cancel flags set when B was made.
    EXPECT_TRUE(s.loeschen(alle(s)));
    EXPECT_EQ(s.aktuelleRevision(), 0);
    EXPECT_EQ(s.gezeigteRevision(), 0);
    EXPECT_EQ(stornoZahl(p, 0), 0);
    EXPECT_EQ(s.zeilen().size(), 3u);
}

TEST_P(Kalkulationen, TheShownRevisionBecomesCurrentOnlyWhenConfirmed) {
    const qint64 p = beleg(777);
    // The starting point is an older revision 0 that is cancelled and a revision 1 that is in
    // force.
    kalkulation(p, "1", 0, 10, true);
    kalkulation(p, "2", 1, 20);
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}});
    const qint64 fremd = kalkulation(unter, "3", 0, 5, true);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektKalkulationen s(projekt, [] { return true; });
    s.aktivieren(0);
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(s.zurAktuellenMachen());
    // After the No the flag is still set, so nothing was written before the question was answered.
    EXPECT_EQ(stornoZahl(p, 0), 1);
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(s.zurAktuellenMachen());
    EXPECT_EQ(s.aktuelleRevision(), 0);
    // The flags have changed places: revision 0 is in force again and revision 1 is cancelled.
    EXPECT_EQ(stornoZahl(p, 0), 0);
    EXPECT_EQ(stornoZahl(p, 1), 1);
    EXPECT_TRUE(scalar("SELECT adt_lstorno FROM auftragdetail WHERE adt_nid = ?", {fremd}).toBool()) << "sub-projects keep their flags";
}

TEST_P(Kalkulationen, ASubProjectsPositionIsNeitherDeletedNorStoredFromTheMainProject) {
    const qint64 p = beleg(777);
    const qint64 eigen = kalkulation(p, "1", 0, 100);
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}});
    const qint64 fremd = kalkulation(unter, "2", 0, 40);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektKalkulationen s(projekt, {});
    s.aktivieren();
    ASSERT_EQ(s.zeilen().size(), 2u);
    // Both rows are shown and summed, 100 of the project itself and 40 of the sub-project.
    EXPECT_EQ(s.summe(), dez("140"));

    // "Auswahl" off: the own position is stored as an alternative, the sub-project's is not.
    EXPECT_TRUE(s.auswahlUmschalten(0));
    EXPECT_TRUE(s.auswahlUmschalten(1));
    // On the page both rows are switched off, although only one of the changes reaches the
    // database.
    EXPECT_EQ(s.summe(), dez("0"));
    // adt_laktiv has the opposite sense of the selection: true marks an alternative that is not
    // chosen.
    EXPECT_TRUE(scalar("SELECT adt_laktiv FROM auftragdetail WHERE adt_nid = ?", {eigen}).toBool());
    EXPECT_FALSE(scalar("SELECT adt_laktiv FROM auftragdetail WHERE adt_nid = ?", {fremd}).toBool());
    EXPECT_FALSE(projekt.cursor(pj::Projekt::kCurAuftragdetail).value(0, 7).toBool());

    // False although the own position was deleted: one refused row is enough, and it does not hold
    // back the others.
    EXPECT_FALSE(s.loeschen({0, 1}));
    EXPECT_EQ(messages.shownTexts().filter(k("Löschen fehlgeschlagen")), QStringList{k("Löschen fehlgeschlagen %1").arg(fremd)});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM auftragdetail WHERE adt_nid = ? AND row_deleted = ?", {fremd, false}), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM auftragdetail WHERE adt_nid = ? AND row_deleted = ?", {eigen, false}), 0);
}

TEST_P(Kalkulationen, DeletingRecomputesTheProjectValueWithItsDiscount) {
    // The stored value 1 is deliberately wrong, so the result can only come from a new
    // calculation.
    const qint64 p = beleg(777, {{k("auf_nrab2"), 5}, {k("auf_nwert"), 1}});
    kalkulation(p, "1", 0, 100);
    kalkulation(p, "2", 0, 10);
    kalkulation(p, "3", 0, 50);
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektKalkulationen s(projekt, {});
    s.aktivieren();
    ASSERT_EQ(s.zeilen().size(), 3u);
    s.loeschen({2});
    // The rows of 100 and 10 remain, 110 in total; less 5 percent, which is 5.50, that makes
    // 104.50. The sum shown on the page stays without the discount.
    EXPECT_EQ(projekt.auftrag().value(k("auf_nwert")).toDecimal(), dez("104.50"));
    EXPECT_EQ(s.summe(), dez("110"));
}

TEST_P(Kalkulationen, APositionOfferedIsCountedOnItsRow) {
    const qint64 p = beleg(777);
    const qint64 a = kalkulation(p, "1", 0, 10);
    kalkulation(p, "2", 0, 10);
    const qint64 angebot = beleg(10, {{k("auf_nprojekt"), p}});
    // The offer's position points to the calculation it was made from, and the count on the row
    // comes from this link. The second position has none and stays at 0.
    position(angebot, {{k("adt_nadtid1"), a}});
    pj::Projekt& projekt = oeffnen(p);
    pj::ProjektKalkulationen s(projekt, {});
    s.aktivieren();
    ASSERT_EQ(s.zeilen().size(), 2u);
    EXPECT_EQ(s.zeilen()[0].angeboten, 1);
    EXPECT_EQ(s.zeilen()[1].angeboten, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kalkulationen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
