/*
 * Checks the rebuild of day rows from come and go stamps. Each test writes stamps, and where
 * needed old days and bookings, then calls lauf, which runs the correction in a session, commits
 * it and counts how often a shift was asked for. The checks look at which day rows were replaced,
 * which kept their key, and where the bookings hang afterwards. The worker has a shift for the
 * week of kMo alone, so stamps of another week lead to the question.
 */
#include "tests/time/absences/AbwesenheitTenant.h"

#include "time/absences/Zeitkorrektur.h"

using namespace mivo;
using mivo::test::t;
namespace Z = mivo::time::absences;

namespace {

const QDate kMo(2026, 3, 2);

class Zeitkorrektur : public test::AbwesenheitTenant {
protected:
    void SetUp() override {
        AbwesenheitTenant::SetUp();
        modellId = modell("Tag", {{8, "07:00", "16:00", 8, "12:00-12:30"}});
        werker = person("Huber", modellId);
        int jahr = 0;
        // weekNumber also returns the year the ISO week belongs to, which around New Year can
        // differ from the date's own year; the shift row needs the two as a pair.
        const int woche = kMo.weekNumber(&jahr);
        schicht(werker, modellId, woche, jahr);
    }
    // Writes one pair: kind 7 is the come, kind 8 the go. A stamp has no start and no hours, just
    // its time. With tag left at 0 the stamps belong to no day row yet.
    void stempeln(const QDateTime& kommen, const QDateTime& gehen, qint64 tag = 0) {
        buchung(tag, werker, 7, {}, kommen, 0);
        buchung(tag, werker, 8, {}, gehen, 0);
    }
    // Runs and commits as the form's OK does; the shift question is answered empty.
    Z::ZeitkorrekturBericht lauf(const QDate& von, const QDate& bis, qint64 wer = -1) {
        auto s = session();
        Z::ZeitkorrekturBericht b;
        fragen = 0;
        // Stands in for the question to the user. An empty antwort leaves it unanswered; otherwise
        // it is the key of a model as text.
        const bool ok = Z::zeitkorrektur(*s, wer < 0 ? werker : wer, von, bis, &b, [this](const QString&, int, const Z::Modellliste&) {
            ++fragen;
            return antwort;
        });
        EXPECT_EQ(ok, wer != 0);
        EXPECT_TRUE(s->commitAll().ok);
        return b;
    }
    qint64 modellId = 0, werker = 0;
    int fragen = 0;
    QString antwort;
};

TEST_P(Zeitkorrektur, PairsAddUpAndTheRemovedDaysBookingsFollow) {
    const qint64 alt = arbeitstag(werker, kMo, "06:00", "18:00");
    // A work step on the old day. It is no stamp, but it has to move to the new day, or it would
    // point at a removed row.
    const qint64 schritt = buchung(alt, werker, 2, um(kMo, 8), um(kMo, 9), 1);
    stempeln(um(kMo, 7), um(kMo, 12), alt);
    stempeln(um(kMo, 12, 30), um(kMo, 16), alt);
    const Z::ZeitkorrekturBericht b = lauf(kMo, kMo);
    const qint64 tag = tagAm(werker, kMo);
    ASSERT_NE(tag, 0);
    EXPECT_NE(tag, alt);
    EXPECT_EQ(b.entfernt, 1);
    EXPECT_EQ(tagfeld(tag, "azi_cvon").toString(), t("07:00"));
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("16:00"));
    // 07:00-12:00 gives 5 hours and 12:30-16:00 gives 3.5. The gap between the pairs is the break
    // already, so the model's window is not taken off again. Half an hour remains above the
    // model's 8.
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstueber").toDouble(), 0.5);
    // User number 999 marks a day written by the rebuild; the next test uses it to tell that a day
    // entered by hand was left alone.
    EXPECT_EQ(tagfeld(tag, "azi_nuser").toInt(), 999);
    EXPECT_EQ(feld(schritt, "ist_naziid"), tag);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_naziid = ?"), {alt}), 0);
    // The break window inside one pair is taken off.
    db->exec(t("DELETE FROM istzeit"));
    db->exec(t("DELETE FROM arbeitszeitist"));
    // The same day as a single pair: 9 hours less the window 12:00-12:30 is again 8.5, this time
    // with the break recorded.
    stempeln(um(kMo, 7), um(kMo, 16));
    lauf(kMo, kMo);
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(werker, kMo), "azi_nstd").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(werker, kMo), "azi_npause").toDouble(), 0.5);
}

TEST_P(Zeitkorrektur, AbsenceDaysAndDaysWithoutStampsStay) {
    const QDate di = kMo.addDays(1), mi = kMo.addDays(2);
    const qint64 urlaub = arbeitstag(werker, kMo, "07:00", "16:00", 1);
    db->exec(t("UPDATE arbeitszeitist SET azi_nstd = 8 WHERE azi_nid = ?"), {urlaub});
    const qint64 urlaubsbuchung = abwesenheit(werker, kMo, 9, 8, kostenstelle("Urlaub", 2));
    // The helper does not link the booking to its day, and it is the link that the check after the
    // run looks at.
    db->exec(t("UPDATE istzeit SET ist_naziid = ? WHERE ist_nid = ?"), {urlaub, urlaubsbuchung});
    stempeln(um(kMo, 17), um(kMo, 18), urlaub);
    // Entered by hand: no stamps, one work step.
    const qint64 hand = arbeitstag(werker, di, "08:00", "12:00");
    const qint64 schritt = buchung(hand, werker, 2, um(di, 8), um(di, 12), 4);
    stempeln(um(mi, 7), um(mi, 11));
    lauf(kMo, mi);
    EXPECT_EQ(tagAm(werker, kMo), urlaub);
    // The vacation day keeps its row and its 8 hours, and the stamped hour from 17:00 to 18:00 is
    // added.
    EXPECT_DOUBLE_EQ(tagfeld(urlaub, "azi_nstd").toDouble(), 9);
    EXPECT_EQ(feld(urlaubsbuchung, "ist_naziid"), urlaub);
    EXPECT_EQ(tagAm(werker, di), hand);
    EXPECT_EQ(feld(schritt, "ist_naziid"), hand);
    EXPECT_NE(tagfeld(hand, "azi_nuser").toInt(), 999);
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(werker, mi), "azi_nstd").toDouble(), 4);
}

TEST_P(Zeitkorrektur, NightShiftsCountOnTheComeDate) {
    const QDate mi = kMo.addDays(2), letzter = kMo.addDays(1);
    // Wednesday lies outside the period. Tuesday's shift ends on it, yet its row must survive
    // unchanged.
    const qint64 naechster = arbeitstag(werker, mi, "07:00", "15:00");
    // A go early on the first day whose come lies before the period is not taken.
    stempeln(um(kMo.addDays(-1), 22), um(kMo, 6));
    stempeln(um(letzter, 22), um(mi, 6));
    lauf(kMo, letzter);
    EXPECT_EQ(tagAm(werker, kMo), 0);
    const qint64 tag = tagAm(werker, letzter);
    EXPECT_EQ(tagfeld(tag, "azi_cvon").toString(), t("22:00"));
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("06:00"));
    // 22:00 to 06:00 crosses midnight and counts in full on Tuesday; the midday break window does
    // not touch it.
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8);
    EXPECT_EQ(tagAm(werker, mi), naechster);
    EXPECT_EQ(tagfeld(naechster, "azi_cbis").toString(), t("15:00"));
}

TEST_P(Zeitkorrektur, MissingShiftsAreAskedAndNoPersonChangesNothing) {
    // One week past the shift row of SetUp, so no shift is found.
    const QDate naechsteWoche = kMo.addDays(7);
    stempeln(um(naechsteWoche, 7), um(naechsteWoche, 8));
    stempeln(um(naechsteWoche.addDays(1), 7), um(naechsteWoche.addDays(1), 8));
    lauf(naechsteWoche, naechsteWoche.addDays(1));
    EXPECT_EQ(fragen, 4);  // every stamp of the week asks again while unanswered
    antwort = QString::number(modellId);
    // The first stamp gets an answer and a shift row is stored for the week, so the other three
    // stamps find it and do not ask.
    const Z::ZeitkorrekturBericht b = lauf(naechsteWoche, naechsteWoche.addDays(1));
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(b.schichten, 1);
    int jahr = 0;
    const int woche = naechsteWoche.weekNumber(&jahr);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM schicht WHERE sch_nperid = ? AND sch_nkw = ? AND sch_njahr = ? AND sch_nschicht = 3 AND sch_nazeid = ?"),
                   {werker, woche, jahr, modellId}),
              1);
    const int vorher = zahl(t("SELECT COUNT(*) FROM arbeitszeitist"));
    // Person 0: lauf expects the call to fail, and the number of day rows must stay as it was.
    lauf(naechsteWoche, naechsteWoche, 0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM arbeitszeitist")), vorher);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitkorrektur, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
