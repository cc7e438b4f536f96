// The run `plan`: ticked positions into one week and production group.
#include "production/weekplan/Einplanen.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::einplanen;
using production::weekplan::MarkiertePosition;
using production::weekplan::PlanVorgabe;

// Plans ticked positions into a week and production group and checks the stored rows, the messages
// and the result of the run. A test stores positions and, where needed, earlier rows, describes
// the ticks with markiert() and calls einplanen() on a session. Afterwards it reads the rows back
// as text such as "12/2025 g0 2 0": week and year, group, quantity and produced quantity. Answers
// to questions have to be queued before the run, since it asks while it works.
class Einplanen : public WochenplanTenant {
public:
    // `pla` is the key of the row the position already has, or 0 if it has none. The unit price is
    // fixed at 100.00, so an expected value is 100 times the quantity. The text comes back at the
    // front of messages about the position.
    MarkiertePosition markiert(qint64 adt, qint64 pla, double menge, const char* text = "A-100/1") {
        return {adt, pla, menge, 100.00, s(text)};
    }
};

// Three ticked positions, two of them planned in week 10 already: the question comes once; No
// moves both rows unless one is partly produced, which keeps its week with its message.
TEST_P(Einplanen, PositionsPlannedElsewhereAskOnceAndNoMovesTheirRows) {
    struct Fall {
        const char* name;
        int antwort;
        int teilweiseErledigt;  // produced share of the second position's row
        QStringList zweite, dritte;
        const char* status;
    };
    // Yes keeps the rows of week 10 and adds new ones in week 12, so both positions end with two
    // rows. No moves the rows, leaving one each. In the third case the second position stays in
    // week 10 and the count drops to 2. %1 stands for the group's key, known only once the group
    // is stored.
    const std::vector<Fall> faelle = {
        {"Nein", frame::ResultNo, 0, {s("12/2025 g%1 2 0")}, {s("12/2025 g%1 3 0")}, "3 Aufträge in Woche12/2025 eingeplant"},
        {"Ja", frame::ResultYes, 0, {s("10/2025 g0 2 0"), s("12/2025 g%1 2 0")}, {s("10/2025 g0 3 0"), s("12/2025 g%1 3 0")},
         "3 Aufträge in Woche12/2025 eingeplant"},
        {"teilweise", frame::ResultNo, 50, {s("10/2025 g0 2 1")}, {s("12/2025 g%1 3 0")}, "2 Aufträge in Woche12/2025 eingeplant"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A service of its own for each case, so that the questions counted below belong to this
        // run alone.
        frame::ScriptedMessageService antworten;
        const qint64 auf = auftrag();
        const qint64 gruppe = this->gruppe("Schweißerei");
        const qint64 a = pos(auf, "1"), b = pos(auf, "2"), c = pos(auf, "3");
        const qint64 pb = plan(b, 10, 2025, 0, 2, {{s("pla_nproz2"), f.teilweiseErledigt}, {s("pla_nist"), f.teilweiseErledigt ? 1 : 0}});
        const qint64 pc = plan(c, 10, 2025, 0, 3);
        antworten.answerMessage(f.antwort);
        auto ses = session();
        const auto e = einplanen(*ses, {12, 2025, gruppe, false},
                                 {markiert(a, 0, 1), markiert(b, pb, 2, "A-100/2"), markiert(c, pc, 3)});
        EXPECT_TRUE(e.ausgefuehrt);
        EXPECT_EQ(e.status, s(f.status));
        const QString g = QString::number(gruppe);
        EXPECT_EQ(wochen(a), QStringList{s("12/2025 g%1 1 0").arg(g)});
        QStringList zweite, dritte;
        // Only texts with a place marker go through arg(); Qt prints a warning when there is
        // nothing to replace, as in "10/2025 g0 2 0".
        for (const QString& z : f.zweite)
            zweite << (z.contains(s("%1")) ? z.arg(g) : z);
        for (const QString& z : f.dritte)
            dritte << (z.contains(s("%1")) ? z.arg(g) : z);
        EXPECT_EQ(wochen(b), zweite);
        EXPECT_EQ(wochen(c), dritte);
        int fragen = 0;
        // Counted by title, because the partly produced case shows a further message that is not
        // the question.
        for (const auto& d : antworten.shown())
            fragen += d.title == s("Einplanen") ? 1 : 0;
        EXPECT_EQ(fragen, 1);
        EXPECT_EQ(antworten.shownTexts().contains(s("A-100/2 Diese Position ist bereits zum Teil erledigt !")), f.teilweiseErledigt != 0);
        // Planned value = quantity x unit price, share 100.
        EXPECT_DOUBLE_EQ(zeilen(a).front().wert, 100.00);
        EXPECT_EQ(zeilen(a).front().proz, 100);
    }
}

// The tick asks for quantity 4, but the row already in week 12 and in the group keeps its quantity
// of 1. It does not count as planned and raises no message.
TEST_P(Einplanen, ARowOfTheSameWeekAndGroupStaysAsItIs) {
    const qint64 auf = auftrag();
    const qint64 gruppe = this->gruppe("Montage");
    const qint64 a = pos(auf, "4");
    const qint64 pa = plan(a, 12, 2025, gruppe, 1, {{s("pla_nproz"), 25}});
    auto ses = session();
    const auto e = einplanen(*ses, {12, 2025, gruppe, true}, {markiert(a, pa, 4)});
    EXPECT_EQ(e.eingeplant, 0);
    EXPECT_EQ(wochen(a), QStringList{s("12/2025 g%1 1 0").arg(gruppe)});
    EXPECT_TRUE(messages.shown().empty());
}

// More positions than one statement reads: a position without a row gets a new one, a row
// planned elsewhere and the unplanned row (week 0) move with their keys, a row of the week and
// group stays; every row of the run is named in list order.
TEST_P(Einplanen, ManyPositionsInOneAutomaticRun) {
    constexpr int kPositionen = 600;
    const qint64 auf = auftrag();
    const qint64 gruppe = this->gruppe("Lackiererei");
    const QString g = QString::number(gruppe);
    std::vector<MarkiertePosition> marken;
    std::vector<qint64> positionen, vorhanden;
    {
        // One transaction bundles the many inserts; it is committed before the run starts.
        db::Transaction tx(*db);
        for (int i = 0; i < kPositionen; ++i) {
            const qint64 a = pos(auf, "1");
            qint64 zeile = 0;
            // The remainder of i / 4 picks the starting state: 0 has no row, 1 a row in week 10, 2
            // a row already in the target week and group, 3 the unplanned row of week 0.
            if (i % 4 == 1)
                zeile = plan(a, 10, 2025, 0, 1);
            else if (i % 4 == 2)
                zeile = plan(a, 12, 2025, gruppe, 1);
            else if (i % 4 == 3)
                zeile = plan(a, 0, 0, 0, 1);
            positionen.push_back(a);
            vorhanden.push_back(zeile);
            marken.push_back(markiert(a, zeile, 1 + i % 7));
        }
        tx.commit();
    }
    auto ses = session();
    const auto e = einplanen(*ses, {12, 2025, gruppe, true}, marken);
    EXPECT_TRUE(e.ausgefuehrt);
    // Every fourth position stays as it is: 600 - 150 = 450 are planned.
    EXPECT_EQ(e.eingeplant, kPositionen - kPositionen / 4);
    std::vector<qint64> erwarteteZeilen;
    for (int i = 0; i < kPositionen; ++i) {
        SCOPED_TRACE(i);
        const auto z = zeilen(positionen[std::size_t(i)]);
        ASSERT_EQ(z.size(), 1u);
        // Rows that stay keep quantity 1; the others take the ticked one. For i = 5 that is 1 + 5
        // = 6, while i = 6 has remainder 2 and stays at 1 although 7 was ticked.
        const int menge = i % 4 == 2 ? 1 : 1 + i % 7;
        EXPECT_EQ(wochen(positionen[std::size_t(i)]), QStringList{s("12/2025 g%1 %2 0").arg(g).arg(menge)});
        // A position that had a row must still have the same key, which proves a move and not a
        // new row. Where 0 was noted, the key is new and cannot be foretold.
        if (vorhanden[std::size_t(i)] != 0) {
            EXPECT_EQ(z.front().id, vorhanden[std::size_t(i)]);
        }
        if (i % 4 != 2) {
            EXPECT_DOUBLE_EQ(z.front().wert, 100.0 * menge);
            erwarteteZeilen.push_back(z.front().id);
        }
    }
    // Compares the order as well as the content; the rows left alone are missing from the list.
    EXPECT_EQ(e.zeilen, erwarteteZeilen);
}

// Bad input and the No to the missing group: nothing is stored.
TEST_P(Einplanen, RefusedRunsStoreNothing) {
    struct Fall {
        PlanVorgabe vorgabe;
        int antwort;
        const char* meldung;
    };
    // An answer of -1 means that no question is expected. Week 53 of 2021 passes the range check
    // but fails the next one, because 2021 has only 52 ISO weeks, hence the different message.
    for (const Fall& f : {Fall{{54, 2025, 1, false}, -1, "Bitte geben Sie eine KW zwischen 0 und 53 ein."},
                          Fall{{-1, 2025, 1, false}, -1, "Bitte geben Sie eine KW zwischen 0 und 53 ein."},
                          Fall{{53, 2021, 1, false}, -1, "ungültige KW"},
                          Fall{{12, 2025, 0, false}, frame::ResultNo, "Sie haben keine Gruppe eingegeben, ist das in Ordnung?"}}) {
        SCOPED_TRACE(f.meldung);
        frame::ScriptedMessageService antworten;
        if (f.antwort >= 0)
            antworten.answerMessage(f.antwort);
        const qint64 a = pos(auftrag(), "1");
        auto ses = session();
        EXPECT_FALSE(einplanen(*ses, f.vorgabe, {markiert(a, 0, 1)}).ausgefuehrt);
        EXPECT_TRUE(zeilen(a).empty());
        // Exactly one text may appear, so a refused run must stop at its first objection.
        EXPECT_EQ(antworten.shownTexts(), QStringList{s(f.meldung)});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Einplanen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
