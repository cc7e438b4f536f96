#include "production/planning/Feinplanung.h"

#include "platform/db/Cursor.h"
#include "tests/production/planning/PlanungTenant.h"

namespace mivo::test {
namespace {

namespace P = production::planning;

class Feinplanung : public PlanungTenant {
protected:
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
        const P::Feinplanungszahlen z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 1));
        EXPECT_EQ(reihenfolge(*ses), erwartet);
        EXPECT_DOUBLE_EQ(z.gesamtzeit, 4);
    }
}

// Figures: 17.5 hours at 8 hours a day are 3 days; the latest start lies 3 working days before
// the delivery date, and a delivery date in the past gives none.
TEST_P(Feinplanung, DaysAndLatestStartFollowTheTotal) {
    const qint64 auf = beleg(11, {{s("auf_dldate"), QDate(2026, 6, 5)}});
    sollzeit(pos(auf, "1"), schritt("Fräsen"), 17.5 * 60);
    auto ses = session();
    P::Feinplanungswahl w;
    w.naufid = auf;
    P::Feinplanungszahlen z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 1));
    EXPECT_DOUBLE_EQ(z.gesamtzeit, 17.5);
    EXPECT_EQ(z.tage, 3);
    ASSERT_TRUE(z.spaetesterBeginn.has_value());
    EXPECT_EQ(*z.spaetesterBeginn, QDate(2026, 6, 2));
    z = P::feinplanungLaden(*ses, w, QDate(2026, 6, 6));
    EXPECT_FALSE(z.spaetesterBeginn.has_value());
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
    P::feinplanungLaden(*ses, w, QDate(2026, 2, 1));
    db::Cursor& oben = *ses->cursor(s(P::kPlanung2));
    ASSERT_EQ(oben.rowCount(), 1);
    EXPECT_EQ(oben.value(0, 4).toString(), s("07:00"));
    EXPECT_EQ(oben.value(0, 5).toString(), s("08:30"));
    EXPECT_DOUBLE_EQ(oben.value(0, 7).toDouble(), 1.5);
    db::Cursor& unten = *ses->cursor(s(P::kPlanung3));
    EXPECT_FALSE(unten.value(0, 6).toBool()) << "planned";
    EXPECT_DOUBLE_EQ(unten.value(0, 4).toDouble(), 1.5);
    EXPECT_TRUE(unten.value(1, 6).toBool());

    // Nothing ticked: the run says so.
    P::arbeitsschrittWaehlen(unten, arb + 1);
    EXPECT_EQ(P::einplanen(*ses, v), P::Planungsende::NichtsGeplant);
    EXPECT_EQ(messages.shownTexts().last(),
              s("Auftrag konnte nicht eingeplant werden,\n da keine Arbeitsschritte ausgewählt wurden"));

    oben.first();
    P::loeschlisteBauen(*ses);
    EXPECT_EQ(P::tagplaeneLoeschen(*ses), 1);
    EXPECT_TRUE(plaene(p1).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Feinplanung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
