// Project numbers of the range "PJ1": the provisional number passes numbers other projects
// hold, the first save draws the final one for good and skips numbers taken meanwhile, two
// workstations get distinct numbers, a failed save uses no number; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include "office/projects/ProjektNummer.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/DbError.h"

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;

class ProjektNummer : public test::ProjektTenant {};

TEST_P(ProjektNummer, ProvisionalPassesTakenNumbersAndTheFirstSaveTakesItForGood) {
    bereich("PJ-####", 10);
    projekt("PJ-0011");
    projekt("PJ-0012 ");  // compared trimmed
    auto p = oeffnen(0);
    ASSERT_TRUE(p) << gezeigt().toStdString();
    EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("PJ-0013"));
    EXPECT_EQ(zaehler(), 12) << "the taken candidates are used up, the shown one is not";
    EXPECT_EQ(p->nid, 0);
    wertSetzen(*p);
    ASSERT_TRUE(pj::projektSpeichern(*p)) << gezeigt().toStdString();
    EXPECT_EQ(zaehler(), 13);
    EXPECT_EQ(text(p->nid, "auf_cfaufnr"), s("PJ-0013"));
    EXPECT_EQ(text(p->nid, "auf_cprojnr"), s("PJ-0013"));
    // Later saves keep the number.
    p->auftrag().setValue(s("auf_cbetreff"), s("Halle 2"));
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(zaehler(), 13);
    EXPECT_EQ(text(p->nid, "auf_cfaufnr"), s("PJ-0013"));
}

TEST_P(ProjektNummer, TwoWorkstationsAtOnceGetDistinctFinalNumbers) {
    bereich("PJ-####", 0);
    auto zweite = verbinden();
    auto a = oeffnen(0);
    auto b = oeffnen(0, 0, zweite.get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(wert(*a, "auf_cfaufnr"), wert(*b, "auf_cfaufnr")) << "both see the same provisional number";
    // A number typed into another project meanwhile is skipped as well.
    projekt("PJ-0002");
    wertSetzen(*a);
    wertSetzen(*b);
    ASSERT_TRUE(pj::projektSpeichern(*a)) << gezeigt().toStdString();
    ASSERT_TRUE(pj::projektSpeichern(*b)) << gezeigt().toStdString();
    EXPECT_EQ(text(a->nid, "auf_cfaufnr"), s("PJ-0001"));
    EXPECT_EQ(text(b->nid, "auf_cfaufnr"), s("PJ-0003"));
    EXPECT_EQ(count(s("SELECT COUNT(DISTINCT \"auf_cfaufnr\") FROM \"auftrag\" WHERE \"auf_nstatus\" = 777")), 3);
}

TEST_P(ProjektNummer, CustomerTokenTakesTheCustomerCurrentAtTheSave) {
    bereich("ZZZZZ-###", 0);
    const qint64 alt = kunde("10001");
    const qint64 neu = kunde("20002", "Beta");
    auto p = oeffnen(0, alt);
    ASSERT_TRUE(p);
    EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("10001-001"));
    // The customer changed on the data page before the first save.
    p->auftrag().setValue(s("auf_nadrid"), db::Value(neu));
    wertSetzen(*p);
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(text(p->nid, "auf_cfaufnr"), s("20002-001"));
}

TEST_P(ProjektNummer, RenumberedProjectDrawsItsFinalNumberAtTheNextSave) {
    bereich("ZZZZZ-###", 4);
    const qint64 k = kunde("10001");
    const qint64 id = projekt("ALT-1", {{s("auf_nadrid"), k}});
    messages.answerMessage(frame::ResultYes);
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("10001-005"));
    EXPECT_TRUE(p->nummerVorlaeufig);
    // Someone takes the shown number before this save.
    projekt("10001-005");
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(text(id, "auf_cfaufnr"), s("10001-006"));
    EXPECT_EQ(zaehler(), 6);
}

TEST_P(ProjektNummer, FailedSaveUsesNoNumberAndKeepsTheEdits) {
    bereich("PJ-####", 20);
    auto p = oeffnen(0);
    ASSERT_TRUE(p);
    wertSetzen(*p);
    struct Fehler : db::CommitHook {
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.alias == s("auftrag"))
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    } fehler;
    p->session().pipeline().add(&fehler);
    EXPECT_FALSE(pj::projektSpeichern(*p));
    p->session().pipeline().remove(&fehler);
    EXPECT_NE(gezeigt().indexOf(s("Das Projekt konnte nicht gespeichert werden.")), -1) << gezeigt().toStdString();
    EXPECT_EQ(zaehler(), 20);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), 0);
    EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("PJ-0021"));
    EXPECT_EQ(wert(*p, "auf_cbetreff"), s("Halle"));
    EXPECT_TRUE(p->nummerVorlaeufig);
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(text(p->nid, "auf_cfaufnr"), s("PJ-0021"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektNummer, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
