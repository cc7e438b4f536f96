#include "tests/sales/positions/editor/OptionenTenant.h"

#include "sales/positions/editor/Arbeitsschritte.h"
#include "sales/positions/editor/PositionSpeichern.h"

namespace mivo::test {
namespace {

// Steps A to D in master order, B marked "always"; an offer position whose calculation article
// has set times of A and C.
class Arbeitsschritte : public OptionenTenant {
protected:
    void SetUp() override {
        OptionenTenant::SetUp();
        for (const auto& [name, sort, immer] : {std::tuple{"A", 10, false}, {"B", 20, true}, {"C", 30, false}, {"D", 40, false}})
            schritt[name] = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s(name)}, {s("arb_nsort"), sort}, {s("arb_limmer"), immer}});
        auf = dokument(10);
        p = pos(auf, "1", "1");
        const qint64 kalk = artikel("K-1", {{s("art_nadtid"), p}, {s("art_nfert"), 4}});
        for (const char* x : {"C", "A"})
            insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_narbid"), schritt[x]}});
    }

public:
    // "A 1 x" per candidate: name, number, tick.
    static QStringList zeigen(const QVector<sales::Arbeitsschritt>& liste) {
        QStringList out;
        for (const auto& a : liste)
            out << QStringLiteral("%1 %2%3").arg(a.name).arg(a.nummer).arg(a.gewaehlt ? QStringLiteral(" x") : QString());
        return out;
    }
    sales::Arbeitsschritt& finde(QVector<sales::Arbeitsschritt>& liste, const char* name) {
        return *std::find_if(liste.begin(), liste.end(), [&](const auto& a) { return a.name == s(name); });
    }

    std::map<std::string, qint64> schritt;
    qint64 auf = 0, p = 0;
};

// The proposal A 1, B 2, C 3, D 0; ticking D gives 4, ticking it off 0 with its row kept; a typed
// number is stored with the tick, a letter stores 0; everything is written with the save only.
TEST_P(Arbeitsschritte, ProposalTicksAndNumbers) {
    auto edit = editor(p);
    auto liste = sales::posschritte(*edit);
    EXPECT_EQ(zeigen(liste), (QStringList{s("A 1 x"), s("B 2 x"), s("C 3 x"), s("D 0")}));
    EXPECT_EQ(zeilen("posschritte", "pos_nadtid = ?", {p}), 0);

    EXPECT_EQ(sales::schrittAnhaken(*edit, finde(liste, "D"), true), 4);
    EXPECT_EQ(sales::schrittAnhaken(*edit, finde(liste, "D"), false), 0);
    EXPECT_EQ(sales::schrittNummer(*edit, finde(liste, "B"), s("7")), 7);
    EXPECT_EQ(sales::schrittNummer(*edit, finde(liste, "C"), s("x")), 0);
    EXPECT_EQ(sales::schrittAnhaken(*edit, finde(liste, "D"), true), 8);  // after B's 7
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(zeilen("posschritte", "pos_nadtid = ? AND pos_naufid = ?", {p, auf}), 4);
    for (const auto& [name, nummer, haken] : {std::tuple{"A", 1, true}, {"B", 7, true}, {"C", 0, true}, {"D", 8, true}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(zeilen("posschritte", "pos_nadtid = ? AND pos_narbid = ? AND pos_norder = ? AND pos_lcheck = ?",
                         {p, schritt[name], nummer, haken}),
                  1);
    }
    // Opened again: the stored rows are shown as they are, nothing is added.
    auto wieder = editor(p);
    EXPECT_EQ(zeigen(sales::posschritte(*wieder)), (QStringList{s("A 1 x"), s("B 7 x"), s("C 0 x"), s("D 8 x")}));
    EXPECT_FALSE(wieder->session().hasPendingChanges());
}

// A step added to the calculation later is proposed with number 1 again; cancelled proposals are gone.
TEST_P(Arbeitsschritte, LaterStepNumberedFromOne) {
    auto edit = editor(p);
    sales::posschritte(*edit);
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    const qint64 e = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("E")}, {s("arb_nsort"), 50}, {s("arb_limmer"), true}});
    auto wieder = editor(p);
    auto liste = sales::posschritte(*wieder);
    EXPECT_EQ(zeigen(liste).last(), s("E 1 x"));
    wieder->session().revertAll();
    EXPECT_EQ(zeilen("posschritte", "pos_narbid = ?", {e}), 0);
}

// At the opening the proposed steps get the rows the page would give them; a position without
// a proposal gets none, and its rows are not even read before the page asks for them.
TEST_P(Arbeitsschritte, OpeningWritesOnlyTheProposal) {
    const qint64 ohne = pos(auf, "2", "1");
    db->exec(s("UPDATE \"arbeitsschritte\" SET \"arb_limmer\" = ?"), {false});
    for (const auto& [adtid, gespeichert] : {std::pair{p, 2}, std::pair{ohne, 0}}) {
        SCOPED_TRACE(adtid == p ? "with set times" : "without");
        auto edit = editor(adtid);
        sales::vorgeschlageneSchritte(*edit);
        EXPECT_EQ(edit->session().cursor(s("posschritte")) != nullptr, gespeichert > 0);
        ASSERT_TRUE(sales::positionSpeichern(*edit));
        EXPECT_EQ(zeilen("posschritte", "pos_nadtid = ? AND pos_lcheck = ?", {adtid, true}), gespeichert);
    }
    EXPECT_EQ(zeigen(sales::posschritte(*editor(p))), (QStringList{s("A 1 x"), s("B 0"), s("C 2 x"), s("D 0")}));
}

// Candidates: the steps filed in a work-step folder of the current plant, else all steps; the
// setting "Pos_Arbeitsschritte_abfragen" turns the proposal off.
TEST_P(Arbeitsschritte, PlantFilterAndSetting) {
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ntyp"), 4}, {s("kat_nwerid"), 2}});
    for (const char* x : {"D", "B"})
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), schritt[x]}, {s("akt_nkatid"), ordner}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), schritt["D"]}, {s("akt_nkatid"), ordner}});  // filed twice
    struct Fall {
        const char* name;
        qint64 werk;
        const char* einstellung;
        QStringList liste;
    } faelle[] = {
        {"plant 2", 2, "0", {s("B 1 x"), s("D 0")}},
        {"no folder of plant 3", 3, "0", {s("A 1 x"), s("B 2 x"), s("C 3 x"), s("D 0")}},
        {"no work steps in positions", 2, "1", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::appContext().nav.akt_nwerid = f.werk;
        global("Pos_Arbeitsschritte_abfragen", f.einstellung);
        auto edit = editor(p);
        EXPECT_EQ(zeigen(sales::posschritte(*edit)), f.liste);
        EXPECT_EQ(edit->session().hasPendingChanges(), !f.liste.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Arbeitsschritte, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
