// The planning row's form without its window: opening, shares, day-plan shift, carry-over and
// the order's completion.
#include "production/weekplan/Wochenplanform.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::Wochenplanform;

class Planungsform : public WochenplanTenant {
public:
    std::unique_ptr<Wochenplanform> oeffnen(qint64 pla, qint64 adt = 0, const QString& filter = {}) {
        ses = session();
        return Wochenplanform::oeffnen(*ses, {pla, adt, filter, 0});
    }
    int journalEintraege(qint64 auf) {
        return count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"row_deleted\" = ?"), {auf, false});
    }
    std::unique_ptr<db::DataSession> ses;
};

// One of three pieces at 100.00: share 33, value 99.00; a position without quantity: 100.
TEST_P(Planungsform, SharesAndValuesFollowTheQuantities) {
    const qint64 auf = auftrag();
    auto f = oeffnen(0, pos(auf, "3"));
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->zeile.menge, 3);
    ASSERT_TRUE(f->mengeEingeben(s("1")));
    EXPECT_EQ(f->zeile.proz, 33);
    EXPECT_DOUBLE_EQ(f->zeile.wert, 99.00);
    ASSERT_TRUE(f->anteilEingeben(s("50")));
    EXPECT_DOUBLE_EQ(f->zeile.menge, 1.5);
    EXPECT_DOUBLE_EQ(f->zeile.wert, 150.00);
    // A text that is no number changes nothing.
    EXPECT_FALSE(f->istEingeben(s("viel")));
    EXPECT_FALSE(f->mengeEingeben(s("1,2,3")));
    EXPECT_DOUBLE_EQ(f->zeile.menge, 1.5);
    EXPECT_FALSE(f->wocheEingeben(s("54"), QDate(2025, 3, 3)));
    EXPECT_EQ(f->zeile.kw, 0);

    auto leer = oeffnen(0, pos(auf, "0"));
    ASSERT_TRUE(leer);
    leer->auffrischen();
    EXPECT_EQ(leer->zeile.proz, 100);
}

TEST_P(Planungsform, OpeningTakesFolderDefaultsAndRefusesAFullyPlannedPosition) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "2");
    auto f = oeffnen(0, a, s("pla_nkw=12 and pla_njahr=2015 and pla_nfgrid=3"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->zeile.kw, 12);
    EXPECT_EQ(f->zeile.jahr, 2015);
    EXPECT_EQ(f->zeile.fgrid, 3);
    // Any other piece in the filter sets nothing.
    auto g = oeffnen(0, a, s("pla_nkw=12 and adt_cpos like 'x'"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->zeile.kw, 0);

    plan(a, 10, 2025, 0, 2);
    EXPECT_FALSE(oeffnen(0, a));
    EXPECT_TRUE(messages.shownTexts().contains(s("Position ist bereits vollständig eingeplant")));
    EXPECT_FALSE(oeffnen(999999));
    EXPECT_TRUE(messages.shownTexts().contains(s("interner Fehler")));
}

// Moving a row from week 10 to week 12: a day plan on the Wednesday of week 10 goes to the
// Wednesday of week 12.
TEST_P(Planungsform, MovedRowKeepsItsDayPlansWeekdays) {
    const qint64 a = pos(auftrag(), "2");
    const qint64 p = plan(a, 10, 2025, 0, 2);
    const qint64 mittwoch = insert("tagplan", "tag_nid", {{s("tag_nplaid"), p}, {s("tag_nadtid"), a}, {s("tag_dfert"), QDate(2025, 3, 5)}});
    const qint64 montag = insert("tagplan", "tag_nid", {{s("tag_nplaid"), p}, {s("tag_nadtid"), a}, {s("tag_dfert"), QDate(2025, 3, 3)}});
    auto f = oeffnen(p);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->wocheEingeben(s("12"), QDate(2025, 3, 3)));
    EXPECT_EQ(f->zeile.jahr, 2025);
    messages.answerMessage(frame::ResultYes);  // "Verschieben"
    EXPECT_EQ(f->ok(), Wochenplanform::Ende::Geschlossen);
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", mittwoch), QDate(2025, 3, 19));
    EXPECT_EQ(datum("tagplan", "tag_dfert", "tag_nid", montag), QDate(2025, 3, 17));
    EXPECT_EQ(wochen(a), QStringList{s("12/2025 g0 2 0")});
}

// OK of an unchanged row with a rest carries it into the following week.
TEST_P(Planungsform, RestIsCarriedIntoTheFollowingWeek) {
    struct Fall {
        int kw, jahr;
        const char* folgende;
        const char* meldung;
    };
    for (const Fall& w : {Fall{52, 2024, "1/2025", "Restmenge wurde für die 1.KW eingeplant"},
                          Fall{52, 2020, "53/2020", "Restmenge wurde für die 53.KW eingeplant"},
                          Fall{53, 2020, "1/2021", "Restmenge wurde für die 1.KW eingeplant"}}) {
        SCOPED_TRACE(w.folgende);
        frame::ScriptedMessageService antworten;
        const qint64 gruppe = this->gruppe("Lackierung");
        const qint64 a = pos(auftrag(), "10");
        const qint64 p = plan(a, w.kw, w.jahr, gruppe, 10, {{s("pla_nist"), 4}});
        auto f = oeffnen(p);
        ASSERT_TRUE(f);
        antworten.answerMessage(frame::ResultYes);  // "Neu einplanen"
        antworten.answerMessage(frame::ResultOk);
        EXPECT_EQ(f->ok(), Wochenplanform::Ende::Geschlossen);
        const QString g = QString::number(gruppe);
        EXPECT_EQ(wochen(a), (QStringList{QStringLiteral("%1/%2 g%3 10 4 erledigt").arg(w.kw).arg(w.jahr).arg(g),
                                          QStringLiteral("%1 g%2 6 0").arg(s(w.folgende), g)}));
        EXPECT_TRUE(antworten.shownTexts().contains(
            s("Die Position wurde nicht erledigt\nMöchten Sie den Rest (6) für die folgende Woche neu einplanen ?")));
        EXPECT_TRUE(antworten.shownTexts().contains(s(w.meldung)));
        EXPECT_EQ(f->statuszeile(), s("Rest wurde neu eingeplant"));
        // The position's produced quantity follows the rows.
        EXPECT_DOUBLE_EQ(field("auftragdetail", "adt_ngefertigt", "adt_nid", a).toDouble(), 4);
    }
}

// "Gesamt" adds the rows of the group as the form shows them: a row stored with a stale
// produced share counts with the share of its quantity, the open row as typed, another group's
// rows not at all. Position of 3 pieces at 100.00.
TEST_P(Planungsform, TotalsFollowTheRowsAsShown) {
    const qint64 gruppe = this->gruppe("Schweißen"), andere = this->gruppe("Lack");
    const qint64 a = pos(auftrag(), "3");
    plan(a, 10, 2025, gruppe, 1, {{s("pla_nist"), 1.26}, {s("pla_nproz2"), 0}, {s("pla_nwert2"), 0}});  // 42 %, stored as 0
    plan(a, 11, 2025, andere, 1, {{s("pla_nist"), 1}});
    const qint64 offen = plan(a, 12, 2025, gruppe, 1);
    auto f = oeffnen(offen);
    ASSERT_TRUE(f);
    struct Schritt {
        const char* eingabe;  // produced quantity typed into the open row; null: as opened
        double ist;
        int proz2;
        double wert2;
    };
    for (const Schritt& schritt : {Schritt{nullptr, 1.26, 42, 126.00}, Schritt{"0.6", 1.86, 62, 186.00}, Schritt{"0", 1.26, 42, 126.00}}) {
        SCOPED_TRACE(schritt.eingabe ? schritt.eingabe : "geöffnet");
        if (schritt.eingabe) {
            ASSERT_TRUE(f->istEingeben(s(schritt.eingabe)));
        }
        EXPECT_DOUBLE_EQ(f->gesamt.ist, schritt.ist);
        EXPECT_EQ(f->gesamt.proz2, schritt.proz2);
        EXPECT_DOUBLE_EQ(f->gesamt.wert2, schritt.wert2);
    }
}

TEST_P(Planungsform, DuplicateWeekOrGroupKeepsTheFormOpen) {
    const qint64 gruppe = this->gruppe("Zuschnitt");
    const qint64 a = pos(auftrag(), "4");
    plan(a, 12, 2025, gruppe, 2);
    const qint64 p = plan(a, 11, 2025, gruppe, 2);
    auto f = oeffnen(p);
    ASSERT_TRUE(f);
    f->zeile.kw = 12;
    EXPECT_EQ(f->ok(), Wochenplanform::Ende::Offen);
    EXPECT_TRUE(messages.shownTexts().contains(s("Diese Position wurde bereits für diese Gruppe eingeplant !")));
    EXPECT_EQ(wochen(a), (QStringList{s("12/2025 g%1 2 0").arg(gruppe), s("11/2025 g%1 2 0").arg(gruppe)}));
}

// A fully produced order asks on every OK; the flag and its journal entry come once.
TEST_P(Planungsform, FullyProducedOrderAsksOnEveryOkAndJournalsOnce) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "2");
    const qint64 p = plan(a, 10, 2025, 0, 2, {{s("pla_nist"), 2}});
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        frame::ScriptedMessageService antworten;
        antworten.answerMessage(frame::ResultYes);  // "Abgeschlossen"
        auto f = oeffnen(p);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->ok(), Wochenplanform::Ende::Geschlossen);
        ASSERT_EQ(antworten.shown().size(), 1u);
        EXPECT_EQ(antworten.shown().front().title, s("Abgeschlossen"));
        EXPECT_TRUE(field("auftrag", "auf_lplanok", "auf_nid", auf).toBool());
        EXPECT_EQ(journalEintraege(auf), 1);
        EXPECT_TRUE(field("auftragdetail", "adt_lplanok", "adt_nid", a).toBool());
    }
    // An order with a position without any row is never offered completion.
    const qint64 zweiter = auftrag();
    const qint64 b = pos(zweiter, "1");
    pos(zweiter, "1");
    const qint64 pb = plan(b, 10, 2025, 0, 1, {{s("pla_nist"), 1}});
    frame::ScriptedMessageService antworten;
    auto f = oeffnen(pb);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ok(), Wochenplanform::Ende::Geschlossen);
    EXPECT_TRUE(antworten.shown().empty());
}

TEST_P(Planungsform, GroupTreeTicksAndUnticks) {
    const qint64 g1 = gruppe("Schweißerei", 0, 2), g2 = gruppe("Montage", 0, 1);
    const qint64 a = pos(auftrag(), "5");
    const qint64 p = plan(a, 12, 2025, g1, 5);
    auto f = oeffnen(p);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->baum.size(), 2u);
    EXPECT_EQ(f->baum[0].text, s("Montage"));
    EXPECT_EQ(f->baum[1].text, s("Schweißerei 12.KW "));
    EXPECT_EQ(f->baum[1].schluessel, QStringLiteral("%1_").arg(g1, 7));
    EXPECT_TRUE(f->baum[1].angehakt);
    f->gruppeSchalten(g2, true);
    EXPECT_EQ(wochen(a), (QStringList{s("12/2025 g%1 5 0").arg(g1), s("12/2025 g%1 5 0").arg(g2)}));
    messages.answerMessage(frame::ResultYes);  // "Löschen"
    f->gruppeSchalten(g1, false);
    EXPECT_EQ(wochen(a), (QStringList{s("12/2025 g0 5 0"), s("12/2025 g%1 5 0").arg(g2)}));
    EXPECT_EQ(f->zeile.fgrid, 0);
    EXPECT_FALSE(f->baum[1].angehakt);
    EXPECT_TRUE(f->baum[0].angehakt);
}

INSTANTIATE_TEST_SUITE_P(Engines, Planungsform, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
