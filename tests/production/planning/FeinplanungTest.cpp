/*
 * Tests loading the fine-planning grids, the figures returned with them, and the planning and
 * deletion of day plans. A test writes orders, positions and target times through the fixture's
 * helpers, opens a session and loads into it. The load returns the figures and leaves its rows in
 * named cursors of that session, which the tests read by column number. Planning and deletion work
 * on the rows in these cursors, so a load has to come first, and another load is needed before the
 * grids show what a run planned.
 */
#include "production/planning/Feinplanung.h"

#include "platform/db/Cursor.h"
#include "tests/production/planning/PlanungTenant.h"

namespace mivo::test {
namespace {

namespace P = production::planning;

class Feinplanung : public PlanungTenant {
protected:
    // Reads the lower grid in row order as position numbers, with "-" after a row whose tick
    // (column 6) is off, so one list comparison checks both order and ticks. A session without
    // that cursor gives an empty list.
    QStringList reihenfolge(db::DataSession& ses) {
        QStringList out;
        db::Cursor* c = ses.cursor(s(P::kPlanung3));
        for (int r = 0; c && r < c->rowCount(); ++r)
            out << c->value(r, 0).toString().trimmed() + (c->value(r, 6).toBool() ? QString() : s("-"));
        return out;
    }
};

// The lists run from the parts to the assembly (1.1, 1.2, 1, 2), backwards in reverse; a target
// time of 0 minutes without buffer is offered unticked and goes with "nur ungeplante".
TEST_P(Feinplanung, TargetTimesRunFromThePartsToTheAssembly) {
    const qint64 auf = beleg(11, {{s("auf_dldate"), QDate(2026, 6, 30)}});
    const qint64 arb = schritt("Drehen");
    for (const char* nr : {"2", "1", "1.2", "1.1"})
        sollzeit(pos(auf, nr), arb, 60);
    // The zero target time adds nothing to the total: the four others give 4 x 60 minutes = 4
    // hours, in each of the three cases below.
    sollzeit(pos(auf, "3"), arb, 0);
    auto ses = session();
    P::Feinplanungswahl w;
    w.naufid = auf;
    for (const auto& [rueckwaerts, nurUngeplant, erwartet] :
         std::vector<std::tuple<bool, bool, QStringList>>{{false, false, {s("1.1"), s("1.2"), s("1"), s("2"), s("3-")}},
                                                          {true, false, {s("3-"), s("2"), s("1"), s("1.2"), s("1.1")}},
                                                          {false, true, {s("1.1"), s("1.2"), s("1"), s("2")}}}) {
        w.rueckwaerts = rueckwaerts;
        w.nurUngeplant = nurUngeplant;
        // All three cases load into the same session, so the check also shows that a load replaces
        // the rows of the one before.
        const P::Feinplanungszahlen z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 1));
        EXPECT_EQ(reihenfolge(*ses), erwartet);
        EXPECT_DOUBLE_EQ(z.gesamtzeit, 4);
    }
}

// Figures: 17.5 hours at 8 hours a day are 3 days; the latest start lies 3 working days before
// the delivery date, and a delivery date in the past gives none.
TEST_P(Feinplanung, DaysAndLatestStartFollowTheTotal) {
    const qint64 auf = beleg(11, {{s("auf_dldate"), QDate(2026, 6, 5)}});
    // The helper takes minutes, hence 17.5 * 60 = 1050. 17.5 / 8 is 2.1875, so the 3 days expected
    // below come from rounding up.
    sollzeit(pos(auf, "1"), schritt("Fräsen"), 17.5 * 60);
    auto ses = session();
    P::Feinplanungswahl w;
    w.naufid = auf;
    P::Feinplanungszahlen z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 1));
    EXPECT_DOUBLE_EQ(z.gesamtzeit, 17.5);
    EXPECT_EQ(z.tage, 3);
    ASSERT_TRUE(z.spaetesterBeginn.has_value());
    // 5 June 2026 is a Friday; three working days back over Thursday and Wednesday is Tuesday, 2
    // June. The second load passes 6 June as today, one day after delivery.
    EXPECT_EQ(*z.spaetesterBeginn, QDate(2026, 6, 2));
    z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 6));
    EXPECT_FALSE(z.spaetesterBeginn.has_value());
}

// The chosen position with its parts (a cancelled part and the other positions left out): the
// upper grid holds their open day plans of a work step that exists, by position, day, start and
// sort number, with the bookings on each; the lower grid what each target time has planned.
TEST_P(Feinplanung, TheChosenPositionShowsItsPartsAndTheirDayPlans) {
    const qint64 auf = beleg(11, {{s("auf_dldate"), QDate(2026, 6, 30)}});
    const qint64 arb = schritt("Drehen");
    const qint64 gruppe = insert("fertgrp", "fgr_nid", {{s("fgr_cbez"), s("Dreherei")}});
    // The position has a delivery date of its own, and the figures must use it rather than the
    // order's 30 June.
    const qint64 p1 = position(auf, "10", "1", {{s("adt_npos"), s("1")}, {s("adt_dldate"), QDate(2026, 5, 15)}});
    const qint64 p11 = pos(auf, "1.1", 2);
    const qint64 p12 = position(auf, "10", "1", {{s("adt_npos"), s("1.2")}, {s("adt_lstorno"), true}});
    const qint64 p2 = pos(auf, "2");
    const qint64 s1 = sollzeit(p1, arb, 60);
    const qint64 s11 = sollzeit(p11, arb, 60, 0, {{s("sol_nwerker"), 2}});
    sollzeit(p12, arb, 60);
    const qint64 s2 = sollzeit(p2, arb, 30);
    // Stores a day plan in March 2026 and returns its id. Entries in v for the fields set here are
    // overwritten, except tag_narbid, which a caller may choose. The end is put on the same day as
    // the start, so a plan must not run past midnight.
    const auto plan = [&](qint64 adt, qint64 sol, int tag, QTime von, int minuten, int sort, QVariantMap v = {}) {
        const QDate d(2026, 3, tag);
        v.insert(s("tag_nadtid"), adt);
        v.insert(s("tag_nsolid"), sol);
        v.insert(s("tag_dfert"), d);
        v.insert(s("tag_tvon"), QDateTime(d, von));
        v.insert(s("tag_tbis"), QDateTime(d, von.addSecs(60 * minuten)));
        v.insert(s("tag_nsoll2"), minuten);
        v.insert(s("tag_nsort"), sort);
        if (!v.contains(s("tag_narbid")))
            v.insert(s("tag_narbid"), arb);
        return insert("tagplan", "tag_nid", v);
    };
    const qint64 t11 = plan(p11, s11, 3, QTime(7, 0), 60, 0,
                            {{s("tag_nsoll"), 120}, {s("tag_nist"), 0.5}, {s("tag_nmenge"), 2}, {s("tag_nfgrid"), gruppe},
                             {s("tag_nperid1"), kWerker}, {s("tag_nperid2"), kOhneArbeitstage}});
    // Inserted in another order than expected: the latest start first, then sort number 5 before
    // 2. The right sequence therefore cannot come from the order of insertion.
    const qint64 spaet = plan(p1, s1, 2, QTime(10, 0), 60, 0);
    const qint64 frueh5 = plan(p1, s1, 2, QTime(7, 0), 30, 5);
    const qint64 frueh2 = plan(p1, s1, 2, QTime(7, 0), 30, 2);
    // Three plans that must stay out of the upper grid, for one reason each: completed, a work
    // step id that does not exist, and a position that was not chosen.
    plan(p11, s11, 4, QTime(7, 0), 60, 0, {{s("tag_lerled"), true}});
    plan(p1, s1, 5, QTime(7, 0), 60, 0, {{s("tag_narbid"), 9999}});
    plan(p2, s2, 2, QTime(7, 0), 30, 0);
    // Two bookings on one day plan, to show that they are summed: 0.75 + 0.5 = 1.25 hours in
    // column 8.
    for (double h : {0.75, 0.5})
        insert("istzeit", "ist_nid", {{s("ist_ntagid"), t11}, {s("ist_nte"), h}});
    auto ses = session();
    P::Feinplanungswahl w;
    w.naufid = auf;
    w.position = p1;
    QStringList schritte;
    // The callback joins text and percentage into one string, so the comparison below fixes the
    // wording, the values and the order of the progress steps, including the last one with an
    // empty text.
    const P::Feinplanungszahlen z =
        P::feinplanungLaden(*ses, w, QDate(2026, 3, 1), [&](const QString& text, int wert) { schritte << text + QString::number(wert); });
    EXPECT_FALSE(z.positionFehlt);
    EXPECT_EQ(z.liefertermin, QDate(2026, 5, 15));
    // The total is not the plain sum of the target hours: 1.1 needs 2 hours but has two workers,
    // which gives 1 hour, and position 1 adds 1 hour.
    EXPECT_DOUBLE_EQ(z.gesamtzeit, 2);
    EXPECT_EQ(z.tage, 1);
    ASSERT_TRUE(z.spaetesterBeginn.has_value());
    // One working day before the position's date, Friday 15 May 2026, is Thursday 14 May.
    EXPECT_EQ(*z.spaetesterBeginn, QDate(2026, 5, 14));
    EXPECT_EQ(schritte, (QStringList{s("Istzeiten ermitteln (1)1"), s("Istzeiten ermitteln (2)10"), s("Sollzeiten ermitteln (1)20"),
                                     s("Sollzeiten ermitteln (2)30"), s("Sollzeiten summieren40"), s("Rückwärtsrechnung50"), s("100")}));

    const db::Cursor& oben = *ses->cursor(s(P::kPlanung2));
    std::vector<qint64> reihe;
    for (int r = 0; r < oben.rowCount(); ++r)
        reihe.push_back(oben.value(r, oben.fieldCount() - 1).toInt());
    // The plan of 1.1 is on 3 March and still precedes those of 2 March, because the position
    // sorts before the day. Within position 1 the two starts at 07:00 are separated by sort
    // number, 2 before 5.
    EXPECT_EQ(reihe, (std::vector<qint64>{t11, frueh2, frueh5, spaet}));
    ASSERT_FALSE(reihe.empty());
    // Column 7 shows tag_nsoll in hours (120 minutes give 2), while column 15 shows tag_nsoll2 as
    // stored, 60 minutes.
    const QStringList erste{s("1.1"), s("2"), s("Drehen"), s("03.03.2026"), s("07:00"), s("08:00"), s("0.5"), s("2"), s("1.25"),
                            s("Dreherei"), s("Müller"), s("Nachtwächter"), s(""), s(""), QString::number(s11), s("60"),
                            production::planning::possort(s("1.1")), QString::number(t11)};
    // Fatal on purpose: with a different number of columns the loop would index past the end of
    // the expected list.
    ASSERT_EQ(oben.fieldCount(), erste.size());
    for (int i = 0; i < oben.fieldCount(); ++i) {
        const db::Value v = oben.value(0, i);
        const bool zahl = v.type() == db::FieldType::Numeric || v.type() == db::FieldType::Integer;
        // Numbers go through double and text is trimmed, so that neither the numeric type of a
        // column nor padding decides the comparison.
        const QString text = v.type() == db::FieldType::Date ? v.toDate().toString(s("dd.MM.yyyy"))
                             : zahl                          ? QString::number(v.toDouble())
                                                             : v.toString().trimmed();
        EXPECT_EQ(text, erste[i].trimmed()) << "column " << i;
    }

    const db::Cursor& unten = *ses->cursor(s(P::kPlanung3));
    ASSERT_EQ(unten.rowCount(), 2);
    struct Zeile {
        const char* pos;
        double menge, soll, geplant;
        qint64 werker;
        bool planen;
        qint64 sol;
    };
    // The planned hours of position 1 are its three listed day plans, 60 + 30 + 30 minutes = 2.
    // The cancelled 1.2 and position 2 have target times too but must not appear.
    const Zeile zeilen[] = {{"1.1", 2, 2, 1, 2, false, s11}, {"1", 1, 1, 2, 0, false, s1}};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(zeilen[r].pos);
        EXPECT_EQ(unten.value(r, 0).toString().trimmed(), s(zeilen[r].pos));
        EXPECT_DOUBLE_EQ(unten.value(r, 1).toDouble(), zeilen[r].menge);
        EXPECT_EQ(unten.value(r, 2).toString().trimmed(), s("Drehen"));
        EXPECT_DOUBLE_EQ(unten.value(r, 3).toDouble(), zeilen[r].soll);
        EXPECT_DOUBLE_EQ(unten.value(r, 4).toDouble(), zeilen[r].geplant);
        EXPECT_EQ(unten.value(r, 5).toInt(), zeilen[r].werker);
        EXPECT_EQ(unten.value(r, 6).toBool(), zeilen[r].planen);
        EXPECT_EQ(unten.value(r, 7).toInt(), zeilen[r].sol);
        EXPECT_EQ(unten.value(r, 11).toInt(), zeilen[r].sol) << "the target time has day plans";
    }
}

// Without target times of their own the positions take their calculation articles' (and the
// work-step filter lists those steps once each, after "Alle"), else the order's manual target
// hours on the first position (without a position number); a chosen position that is gone is an
// internal error.
TEST_P(Feinplanung, TargetTimesComeFromTheArticlesElseTheManualHours) {
    struct Fall {
        const char* name;
        bool artikel, manuell, fehlt;
        QStringList schritte;  // "position: number step hours", lower grid
        QStringList filter;    // the work-step filter, empty: none built
    };
    const Fall faelle[] = {
        {"Artikel", true, true, false, {s("P1: 1 Biegen 1.5"), s("P1: 1 Drehen 0.5"), s("P2: 2 Drehen 1")},
         {s("Alle"), s("Biegen"), s("Drehen")}},
        {"manuell", false, true, false, {s("P1:  Drehen 3.5")}, {}},
        {"fehlt", false, false, true, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = beleg(11);
        const qint64 drehen = schritt("Drehen"), biegen = schritt("Biegen");
        const qint64 p1 = pos(auf, "1"), p2 = pos(auf, "2", 2);
        if (f.artikel) {
            const qint64 a1 = insert("artikel", "art_nid", {{s("art_nadtid"), p1}});
            const qint64 a2 = insert("artikel", "art_nid", {{s("art_nadtid"), p2}});
            // Hours are unit minutes times the position's quantity: 90 x 1 gives 1.5, 30 x 1 gives
            // 0.5, and 30 x 2 gives 1 for the second position. "Drehen" occurs in both articles
            // but may appear only once in the filter.
            for (const auto& [art, arb, te] : {std::tuple{a1, biegen, 90.0}, std::tuple{a1, drehen, 30.0}, std::tuple{a2, drehen, 30.0}})
                insert("sollzeit", "sol_nid", {{s("sol_nartid"), art}, {s("sol_narbid"), arb}, {s("sol_nmenge"), 1}, {s("sol_nte"), te}});
        }
        if (f.manuell)
            insert("materf", "maf_nid", {{s("maf_naufid"), auf}, {s("maf_nergid"), -2}, {s("maf_narbid"), drehen}, {s("maf_nmenge"), 3.5}});
        auto ses = session();
        // Created with a single column; the loop over the filter below takes a second column as
        // the sign that the load has rebuilt the cursor.
        ses->createCursor(s(P::kArbeitsschritte), {{s("arb_cbez"), db::FieldType::Character, 100}});
        P::Feinplanungswahl w;
        w.naufid = auf;
        // 0 means that no position is chosen; 999999 is an id that no position has.
        w.position = f.fehlt ? 999999 : 0;
        const P::Feinplanungszahlen z = P::feinplanungLaden(*ses, w, QDate(2026, 3, 1));
        EXPECT_EQ(z.positionFehlt, f.fehlt);
        // The loop does not clear the messages between cases, so the case that expects the error
        // has to stay last.
        EXPECT_EQ(messages.shownTexts().contains(s("interner Fehler")), f.fehlt);
        QStringList zeilen;
        const db::Cursor& unten = *ses->cursor(s(P::kPlanung3));
        for (int r = 0; r < unten.rowCount(); ++r)
            zeilen << (unten.value(r, 9).toInt() == p1 ? s("P1: ") : s("P2: ")) + unten.value(r, 0).toString().trimmed() + u' ' +
                          unten.value(r, 2).toString().trimmed() + u' ' + QString::number(unten.value(r, 3).toDouble());
        EXPECT_EQ(zeilen, f.schritte);
        QStringList filter;
        const db::Cursor& arb = *ses->cursor(s(P::kArbeitsschritte));
        for (int r = 0; arb.fieldCount() == 2 && r < arb.rowCount(); ++r)
            filter << arb.value(r, 0).toString().trimmed();
        EXPECT_EQ(filter, f.filter);
        // The cases share one database; the target times and manual hours are removed so that the
        // next case starts without them.
        db->exec(s("DELETE FROM sollzeit"));
        db->exec(s("DELETE FROM materf"));
    }
}

// "Einplanen" plans the ticked rows in one run; the upper grid then shows their day plans,
// the rows are no longer ticked, and deleting the current day plan removes it.
TEST_P(Feinplanung, APlanningRunPlansTheTickedRows) {
    const qint64 auf = beleg(11, {{s("auf_dfert"), QDate(2026, 3, 2)}});
    const qint64 arb = schritt("Schweißen");
    const qint64 p1 = pos(auf, "1"), p2 = pos(auf, "2");
    sollzeit(p1, arb, 90);
    sollzeit(p2, arb, 600);
    auto ses = session();
    P::Feinplanungswahl w;
    w.naufid = auf;
    P::feinplanungLaden(*ses, w, QDate(2026, 2, 1));
    // Row 1 is position 2. Unticking it leaves one row for the run, which is why the status counts
    // 1/1.
    ses->cursor(s(P::kPlanung3))->setValue(1, 6, db::Value(false));
    P::Planungsvorgaben v;
    v.naufid = auf;
    v.heute = QDate(2026, 2, 1);
    QStringList status;
    EXPECT_EQ(P::einplanen(*ses, v, [&](const QString& t) { status << t; }), P::Planungsende::Geplant);
    EXPECT_TRUE(status.contains(s("Arbeitsschritt einplanen 1/1")));
    EXPECT_EQ(messages.shownTexts().last(), s("Auftrag wurde eingeplant"));
    EXPECT_EQ(plaene(p1).size(), 1u);
    EXPECT_TRUE(plaene(p2).empty());
    // The run writes to the database; the grids show its result only after this load.
    P::feinplanungLaden(*ses, w, QDate(2026, 2, 1));
    db::Cursor& oben = *ses->cursor(s(P::kPlanung2));
    ASSERT_EQ(oben.rowCount(), 1);
    EXPECT_EQ(oben.value(0, 4).toString(), s("07:00"));
    EXPECT_EQ(oben.value(0, 5).toString(), s("08:30"));
    EXPECT_DOUBLE_EQ(oben.value(0, 7).toDouble(), 1.5);
    db::Cursor& unten = *ses->cursor(s(P::kPlanung3));
    EXPECT_FALSE(unten.value(0, 6).toBool()) << "planned";
    EXPECT_DOUBLE_EQ(unten.value(0, 4).toDouble(), 1.5);
    // The load sets the ticks anew: position 2 still has no day plan, so it is offered ticked
    // again although it was unticked before.
    EXPECT_TRUE(unten.value(1, 6).toBool());

    // Nothing ticked: the run says so.
    P::arbeitsschrittWaehlen(unten, arb + 1);
    EXPECT_EQ(P::einplanen(*ses, v), P::Planungsende::NichtsGeplant);
    EXPECT_EQ(messages.shownTexts().last(),
              s("Auftrag konnte nicht eingeplant werden,\n da keine Arbeitsschritte ausgewählt wurden"));

    // The delete list is built from the current row of the upper grid, so the cursor must be
    // placed first and the list built before the deletion.
    oben.first();
    P::loeschlisteBauen(*ses);
    EXPECT_EQ(P::tagplaeneLoeschen(*ses), 1);
    EXPECT_TRUE(plaene(p1).empty());
}

// Runs each test above once for each database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, Feinplanung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
