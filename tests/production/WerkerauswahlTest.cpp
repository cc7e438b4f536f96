// The worker tree: whom it lists and ticks, the four-worker limit and the per-worker target
// time of a day plan, the node images, and what a tick writes in the group and week modes.
#include "tests/production/ProduktionTenant.h"

#include "platform/db/Cursor.h"
#include "production/Werkerauswahl.h"
#include "production/forms/Werkerbaum.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

using namespace mivo;

namespace mivo::test {
namespace {

using production::Werkerauswahl;
using production::Werkerbild;

// Checks the worker selection mostly without its control: a test sets the filter fields of a
// Werkerauswahl, calls auflisten, ticks persons by key and then reads the session's cursor or the
// tables. The fields choose the mode: a day plan id, a capacity group with week and year, or a
// group alone. They have to be set before auflisten, which builds the list from them. Day plan
// slots and new group memberships wait in the session for commitAll, while week mode stores each
// tick at once.
class Werkerbaum : public ProduktionTenant {
protected:
    // Puts tick and text of each node into one string in list order, so a single comparison covers
    // who is listed, in which order and with which tick.
    static QStringList texte(const Werkerauswahl& w) {
        QStringList r;
        for (const auto& k : w.knoten())
            r << (k.haken ? t("[x] ") : t("[ ] ")) + k.text;
        return r;
    }
    static QString key(qint64 person) { return t("_%1").arg(person); }
    qint64 tagplan(const QDate& tag, double soll, qint64 solid, double soll2 = 0) {
        return insert("tagplan", "tag_nid",
                      {{t("tag_dfert"), tag}, {t("tag_nsoll"), soll}, {t("tag_nsolid"), solid}, {t("tag_nsoll2"), soll2}});
    }
    // A Monday, so the models made by modell have their full hours on it; on a weekend day the
    // capacity would be 0.
    const QDate montag{2024, 3, 4};
};

TEST_P(Werkerbaum, AFifthTickIsRefusedAndTheFourFillTheSlotsInTreeOrder) {
    const qint64 m = modell(8);
    std::vector<qint64> p;
    // The names are in alphabetical order, so the index in p is also the position in the list and
    // the fifth person is its last node.
    for (const char* name : {"Ahrens", "Bauer", "Cramer", "Dietz", "Ebert"})
        p.push_back(werker(name, "Max", {{t("per_nazeid"), m}}));
    const qint64 id = tagplan(montag, 1200, 0);
    auto s = session();
    Werkerauswahl w(*s);
    w.tagid = id;
    w.auflisten();
    ASSERT_EQ(w.modus(), production::Werkermodus::Tagesplan);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(w.ankreuzen(key(p[std::size_t(i)]), true));
    EXPECT_FALSE(w.ankreuzen(key(p[4]), true));
    EXPECT_EQ(messages.shown().back().text, t("Sie haben mehr als 4 Werker markiert,\n nur die ersten 4 werden eingetragen"));
    db::Cursor& c = *s->cursor(t("tagplan"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.value(t("tag_nperid%1").arg(i + 1)).toInt(), p[std::size_t(i)]);
    EXPECT_FALSE(w.knoten().back().haken) << "the fifth stays unticked";
    // 1200 / 4 = 300 minutes each, below the 480 that 8 hours allow.
    EXPECT_EQ(c.value(t("tag_nsoll2")).toDouble(), 300.0);
    // Unticking the first moves the others up.
    ASSERT_TRUE(w.ankreuzen(key(p[0]), false));
    EXPECT_EQ(c.value(t("tag_nperid1")).toInt(), p[1]);
    EXPECT_EQ(c.value(t("tag_nperid4")).toInt(), 0);
    // Three workers are left: 1200 / 3 = 400, worked out again by the untick itself.
    EXPECT_EQ(c.value(t("tag_nsoll2")).toDouble(), 400.0);
    ASSERT_TRUE(s->commitAll());
    EXPECT_EQ(scalar("SELECT tag_nperid3 FROM tagplan WHERE tag_nid = ?", {id}).toLongLong(), p[3]);
}

// The control as a user works it: a letter typed into the tree opens the search line, which
// narrows the list by name; Escape shows all again; Space on a node ticks it into the day plan.
TEST_P(Werkerbaum, TheControlSearchesByTypedLettersAndTicksWithTheKeyboard) {
    const qint64 m = modell(8);
    std::vector<qint64> p;
    for (const char* name : {"Ahrens", "Bauer", "Baum", "Cramer"})
        p.push_back(werker(name, "Max", {{t("per_nazeid"), m}}));
    const qint64 id = tagplan(montag, 600, 0);
    auto s = session();
    // Written with its namespaces because the fixture has the same name: inside a test, plain
    // Werkerbaum means the fixture class.
    production::forms::Werkerbaum baum(*s);
    baum.setTagid(id);
    ASSERT_TRUE(fokussieren(baum.baum()));
    const auto sichtbar = [&] {
        QStringList r;
        for (QTreeWidgetItemIterator it(baum.baum()); *it; ++it)
            if (!(*it)->isHidden())
                r << (*it)->text(0);
        return r;
    };
    EXPECT_EQ(sichtbar().size(), 4);
    // The letter typed into the tree is not lost: it opens the search line and becomes its first
    // character, so typing aue afterwards gives Baue. That is enough to tell the two names
    // beginning with Bau apart.
    QTest::keyClicks(baum.baum(), "B");
    ASSERT_TRUE(baum.suche()->isVisible());
    QTest::keyClicks(baum.suche(), "aue");
    EXPECT_EQ(baum.suche()->text(), t("Baue"));
    EXPECT_EQ(sichtbar(), QStringList{t("Bauer,Max")});
    QTest::keyClick(baum.suche(), Qt::Key_Escape);
    EXPECT_FALSE(baum.suche()->isVisible());
    EXPECT_EQ(sichtbar().size(), 4);
    baum.baum()->setCurrentItem(baum.baum()->node(key(p[1])));
    QTest::keyClick(baum.baum(), Qt::Key_Space);
    // Lets events still queued by the key press run before the cursor is read.
    QApplication::processEvents();
    EXPECT_EQ(s->cursor(t("tagplan"))->value(t("tag_nperid1")).toInt(), p[1]);
    ASSERT_TRUE(s->commitAll());
    EXPECT_EQ(scalar("SELECT tag_nperid1 FROM tagplan WHERE tag_nid = ?", {id}).toLongLong(), p[1]);
}

TEST_P(Werkerbaum, ThePerWorkerTimeIsTheRestOverTheWorkersCappedByTheFirstWorkersCapacity) {
    struct Fall {
        const char* was;
        double soll, andere;
        int werker;
        double modellStunden, abwesend;
        double erwartet;
    };
    // Expected minutes, row by row: 1200 - 200 = 1000, capped at 8 * 60 = 480; 800 / 2 = 400,
    // below the cap; 600 capped at (8 - 4) * 60 = 240; 100 - 200 is negative and gives 0; a day
    // without hours has a cap of 0.
    const Fall faelle[] = {
        {"one worker, capped by his 8 hours", 1200, 200, 1, 8, 0, 480},
        {"two workers share the rest", 800, 0, 2, 8, 0, 400},
        {"a half day of vacation halves the cap", 600, 0, 1, 8, 4, 240},
        {"nothing left of the target", 100, 200, 1, 8, 0, 0},
        {"no working time on the day", 300, 0, 1, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const qint64 m = modell(f.modellStunden);
        std::vector<qint64> p;
        for (int i = 0; i < f.werker; ++i)
            p.push_back(werker("Klein", f.was, {{t("per_nazeid"), m}}));
        // The absence goes to the first worker, because his capacity alone sets the cap for the
        // others too.
        if (f.abwesend > 0)
            abwesenheit(p.front(), montag, 9, f.abwesend);
        const qint64 solid = insert("tagplan", "tag_nid", {}) + 1000;  // a target-time row of its own per case
        const qint64 id = tagplan(montag, f.soll, solid);
        // Another day plan with the same tag_nsolid, one day later. Its tag_nsoll2 is already
        // taken from the common target, so 1200 leaves 1000 for the plan under test.
        if (f.andere > 0)
            tagplan(montag.addDays(1), 0, solid, f.andere);
        auto s = session();
        Werkerauswahl w(*s);
        w.tagid = id;
        w.auflisten();
        for (qint64 person : p)
            w.ankreuzen(key(person), true);
        EXPECT_DOUBLE_EQ(s->cursor(t("tagplan"))->value(t("tag_nsoll2")).toDouble(), f.erwartet);
    }
}

TEST_P(Werkerbaum, NodesShowAbsenceElseADayPlanAndListTickedFirstThenByName) {
    const qint64 m = modell(8);
    const qint64 urlaub = werker("Urban", "Ute", {{t("per_nazeid"), m}});
    const qint64 halb = werker("Hahn", "Hanna", {{t("per_nazeid"), m}});
    const qint64 krank = werker("Kranz", "Kurt", {{t("per_nazeid"), m}});
    const qint64 geplant = werker("Peters", "Paul", {{t("per_nazeid"), m}});
    const qint64 frei = werker("Adam", "Anton", {{t("per_nazeid"), m}});
    // Neither this person, marked as finished, nor the next one of kind 1 may be listed; kind 1
    // gets in when the person is a machine.
    werker("Alt", "Albert", {{t("per_lerledigt"), true}});
    werker("Buero", "Berta", {{t("per_nart"), 1}});
    const qint64 maschine = werker("Laser", "", {{t("per_nart"), 1}, {t("per_lmaschine"), true}});
    abwesenheit(urlaub, montag, 9, 8);
    abwesenheit(halb, montag, 9, 4);
    abwesenheit(krank, montag, 10, 8);
    insert("tagplan", "tag_nid", {{t("tag_dfert"), montag}, {t("tag_nperid2"), geplant}});
    // The sick worker already stands in the first slot of the plan being opened. He is therefore
    // ticked and heads the list, and his node still shows the absence, which goes before any
    // planning.
    const qint64 id = insert("tagplan", "tag_nid", {{t("tag_dfert"), montag}, {t("tag_nperid1"), krank}});
    auto s = session();
    Werkerauswahl w(*s);
    w.tagid = id;
    w.dfert = montag;
    w.auflisten();
    EXPECT_EQ(texte(w), (QStringList{t("[x] Kranz,Kurt"), t("[ ] Adam,Anton"), t("[ ] Hahn,Hanna"), t("[ ] Laser,"),
                                     t("[ ] Peters,Paul"), t("[ ] Urban,Ute")}));
    // A person may stand in this table only if the list contains him, since the lookup below uses
    // its result directly.
    const std::pair<qint64, Werkerbild> bilder[] = {{urlaub, Werkerbild::UrlaubGanz}, {halb, Werkerbild::UrlaubHalb},
                                                    {krank, Werkerbild::KrankGanz},   {geplant, Werkerbild::Eingeplant},
                                                    {frei, Werkerbild::Frei},         {maschine, Werkerbild::Frei}};
    for (const auto& [person, bild] : bilder) {
        const auto& k = *std::find_if(w.knoten().begin(), w.knoten().end(), [&](const auto& n) { return n.person == person; });
        EXPECT_EQ(k.bild, bild) << k.text.toStdString();
        EXPECT_EQ(k.key, key(person));
    }
    // Node 1 is the first unticked person. The search matches the beginning of the surname without
    // regard to case and also finds the first name; another person's name does not match.
    EXPECT_TRUE(Werkerauswahl::passt(w.knoten()[1], t("ad")));
    EXPECT_TRUE(Werkerauswahl::passt(w.knoten()[1], t("Ant")));
    EXPECT_FALSE(Werkerauswahl::passt(w.knoten()[1], t("Hahn")));
}

TEST_P(Werkerbaum, AStepsCapacityGroupNarrowsTheListAsDoPlantFoldersAndTheSitesFederalState) {
    const qint64 a = werker("Ahrens", "A");
    const qint64 b = werker("Bauer", "B", {{t("per_nart"), 2}});
    const qint64 c = werker("Cramer", "C", {{t("per_nart"), 3}});
    const qint64 gruppe = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("Schweißen")}});
    insert("persontätig", "pet_nid", {{t("pet_nperid"), a}, {t("pet_ntatid"), gruppe}});
    insert("persontätig", "pet_nid", {{t("pet_nperid"), c}, {t("pet_ntatid"), gruppe}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_ckbez"), t("Schweißen")}, {t("arb_nkgrid"), gruppe}});
    const qint64 ohne = insert("arbeitsschritte", "arb_nid", {{t("arb_ckbez"), t("Putzen")}});
    auto s = session();
    // Each call builds a new selection on the shared session, so no tick or filter carries over.
    // Besides step and address, the plant set in the application context takes part in the result.
    auto liste = [&](qint64 arbid, qint64 adresse = 0) {
        Werkerauswahl w(*s);
        w.arbid = arbid;
        w.nadrid = adresse;
        w.speichern = false;
        w.auflisten();
        QList<qint64> r;
        for (const auto& k : w.knoten())
            r << k.person;
        return r;
    };
    EXPECT_EQ(liste(schritt), (QList<qint64>{a, c}));
    EXPECT_EQ(liste(ohne), (QList<qint64>{a, b, c}));
    {
        // A day plan opened by its id lists for its own step.
        const qint64 tag = insert("tagplan", "tag_nid", {{t("tag_narbid"), schritt}, {t("tag_dfert"), QDate(2024, 3, 4)}});
        // A session of its own keeps this day plan's cursor apart from the session that liste goes
        // on using.
        auto eigene = session();
        Werkerauswahl w(*eigene);
        w.tagid = tag;
        w.auflisten();
        QList<qint64> r;
        for (const auto& k : w.knoten())
            r << k.person;
        EXPECT_EQ(r, (QList<qint64>{a, c}));
    }
    // Persons filed in person folders of the chosen plant, where such folders exist.
    const qint64 werkOrdner = ordner(8, "Werk 2", 2);
    ablegen(werkOrdner, b, 8);
    // The selection reads the plant from the context when it lists. It is set back to 0 further
    // down so that the address checks meet no plant filter.
    context->context().nav.akt_nwerid = 2;
    EXPECT_EQ(liste(ohne), (QList<qint64>{b}));
    context->context().nav.akt_nwerid = 3;
    EXPECT_EQ(liste(ohne), (QList<qint64>{a, b, c})) << "plant 3 has no person folders";
    context->context().nav.akt_nwerid = 0;
    // A site in Bayern: its workers only; a site whose state is unknown restricts nothing.
    const qint64 bayern = insert("bundesland", "bun_nid", {{t("bun_cland"), t("Bayern")}});
    insert("bundesland_person", "bup_nid", {{t("bup_nperid"), c}, {t("bup_nbunid"), bayern}});
    const qint64 baustelle = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("BAU")}, {t("adr_cbland"), t("Bayern")}});
    const qint64 irgendwo = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("WEG")}, {t("adr_cbland"), t("Atlantis")}});
    EXPECT_EQ(liste(ohne, baustelle), (QList<qint64>{c}));
    EXPECT_EQ(liste(ohne, irgendwo), (QList<qint64>{a, b, c}));
}

TEST_P(Werkerbaum, Week12MovesAWorkerFromBToAForThatWeekOnlyAndStoresAtOnce) {
    const qint64 gA = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("A")}});
    const qint64 gB = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("B")}});
    const qint64 w1 = werker("Wolf", "Willi");
    const qint64 stamm = werker("Stamm", "Sepp");
    insert("persontätig", "pet_nid", {{t("pet_nperid"), stamm}, {t("pet_ntatid"), gA}});
    // The id is kept to prove later that the move changes this row and does not replace it.
    const qint64 r12 = insert("kapaman", "kpm_nid", {{t("kpm_nperid"), w1}, {t("kpm_nkw"), 12}, {t("kpm_njahr"), 2025}, {t("kpm_nkgrid"), gB}});
    insert("kapaman", "kpm_nid", {{t("kpm_nperid"), w1}, {t("kpm_nkw"), 13}, {t("kpm_njahr"), 2025}, {t("kpm_nkgrid"), gB}});
    auto s = session();
    auto woche = [&](int kw, int jahr) {
        auto w = std::make_unique<Werkerauswahl>(*s);
        w->kgrid = gA;
        w->nkw = kw;
        w->njahr = jahr;
        w->auflisten();
        return w;
    };
    auto w = woche(12, 2025);
    ASSERT_EQ(w->modus(), production::Werkermodus::Woche);
    EXPECT_EQ(texte(*w), (QStringList{t("[x] Stamm,Sepp"), t("[ ] Wolf,Willi")})) << "no assignment yet: the standing members";
    ASSERT_TRUE(w->ankreuzen(key(w1), true));
    // Reads over a second connection, so a value seen here has really been stored.
    auto andere = connect();
    const auto gruppeIn = [&](int kw) {
        return andere->scalar(t("SELECT kpm_nkgrid FROM kapaman WHERE kpm_nperid = ? AND kpm_nkw = ? AND kpm_njahr = 2025 AND row_deleted = ?"),
                               {w1, kw, false})
            .toLongLong();
    };
    EXPECT_EQ(gruppeIn(12), gA) << "stored at once";
    EXPECT_EQ(gruppeIn(13), gB);
    EXPECT_EQ(andere->scalar(t("SELECT COUNT(*) FROM kapaman WHERE kpm_nperid = ? AND kpm_nkw = 12 AND row_deleted = ?"), {w1, false}).toInt(), 1);
    // Still the row inserted at the start: its group went from B to A, and week 13 kept its own
    // row.
    EXPECT_EQ(andere->scalar(t("SELECT kpm_nid FROM kapaman WHERE kpm_nperid = ? AND kpm_nkw = 12 AND row_deleted = ?"), {w1, false}).toLongLong(), r12);
    EXPECT_FALSE(s->hasPendingChanges());
    // Now that week 12 has an assignment for this group, it replaces the standing members: the
    // moved worker is ticked and the standing member is not.
    EXPECT_EQ(texte(*woche(12, 2025)), (QStringList{t("[x] Wolf,Willi"), t("[ ] Stamm,Sepp")}));
    ASSERT_TRUE(w->ankreuzen(key(w1), false));
    EXPECT_EQ(gruppeIn(12), 0);
    EXPECT_EQ(gruppeIn(13), gB);
    // Week 53 of 2025, a year of 52 weeks, is no week: nothing is stored.
    auto falsch = woche(53, 2025);
    EXPECT_FALSE(falsch->ankreuzen(key(w1), true));
    EXPECT_EQ(messages.shown().back().text, t("ungültige KW"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kapaman WHERE kpm_nkw = 53"), 0);
}

TEST_P(Werkerbaum, GroupModesLeaveTheirRowsForTheFormsOkAndClearTheOldLinks) {
    const qint64 kg = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("A")}});
    const qint64 andereGruppe = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("B")}});
    const qint64 p = werker("Wolf", "Willi");
    insert("persontätig", "pet_nid", {{t("pet_nperid"), p}, {t("pet_ntatid"), andereGruppe}});
    {
        auto s = session();
        Werkerauswahl w(*s);
        w.kgrid = kg;
        w.auflisten();
        ASSERT_TRUE(w.ankreuzen(key(p), true));
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM persontätig WHERE pet_ntatid = ?", {kg}), 0) << "buffered";
        ASSERT_TRUE(s->commitAll());
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM persontätig WHERE pet_ntatid = ? AND pet_nperid = ?", {kg, p}), 1);
        // A tick writes the membership row and the person's own link per_nkgrid; both arrive with
        // the same commit.
        EXPECT_EQ(scalar("SELECT per_nkgrid FROM person WHERE per_nid = ?", {p}).toLongLong(), kg);
        ASSERT_TRUE(w.ankreuzen(key(p), false));
        ASSERT_TRUE(s->commitAll());
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM persontätig WHERE pet_ntatid = ? AND row_deleted = ?", {kg, false}), 0);
        EXPECT_EQ(scalar("SELECT per_nkgrid FROM person WHERE per_nid = ?", {p}).toLongLong(), 0) << "though still in B";
    }
    // A production group without its planning folder takes no worker.
    const qint64 fg = insert("fertgrp", "fgr_nid", {{t("fgr_cbez"), t("Schlosserei")}});
    db->exec(t("UPDATE person SET per_nfgrid = ? WHERE per_nid = ?"), {fg, p});
    auto s = session();
    {
        Werkerauswahl w(*s);
        w.fgrid = fg;
        w.auflisten();
        EXPECT_EQ(texte(w).first(), t("[x] Wolf,Willi")) << "the old link counts";
        // Even an untick needs the planning folder to write to. Without it the call is refused,
        // and the old link in per_nfgrid stays as it was.
        EXPECT_FALSE(w.ankreuzen(key(p), false));
        EXPECT_EQ(messages.shown().back().text, t("Fertigungsgruppe in Planung nicht gefunden"));
        EXPECT_EQ(scalar("SELECT per_nfgrid FROM person WHERE per_nid = ?", {p}).toLongLong(), fg);
    }
    // A kind 40 row carrying the group's id is what the selection looks for. A new selection is
    // listed afterwards so that it finds the folder.
    const qint64 planung = insert("kategorien", "kat_nid", {{t("kat_ntyp"), 40}, {t("kat_nfgrid"), fg}, {t("kat_ctext"), t("Schlosserei")}});
    Werkerauswahl w(*s);
    w.fgrid = fg;
    w.auflisten();
    ASSERT_TRUE(w.ankreuzen(key(p), true));
    // Two writes with different timing: per_nfgrid is cleared in the table during the tick, while
    // the filing in the planning folder stays in the session until commitAll.
    EXPECT_EQ(scalar("SELECT per_nfgrid FROM person WHERE per_nid = ?", {p}).toLongLong(), 0) << "the old link goes at once";
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM katzuordnung WHERE akt_nkatid = ?", {planung}), 0) << "the filing waits for OK";
    ASSERT_TRUE(s->commitAll());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM katzuordnung WHERE akt_nkatid = ? AND akt_nzuord = ? AND akt_nstatus = 40", {planung, p}), 1);
    // With the old link cleared, the tick shown after this second listing comes from the stored
    // filing.
    w.auflisten();
    EXPECT_EQ(texte(w).first(), t("[x] Wolf,Willi"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Werkerbaum, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
