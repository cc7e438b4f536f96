/*
 * Checks the booking of absences over a date range: which dates are booked, what the day row and
 * its bookings hold, and which questions the user gets. The fixture sets up one vacation cost
 * centre and one worker with a model, and buchen runs the booking in a session and commits it, so
 * the checks read stored rows. Answers to questions are queued in a scripted box before the call.
 * Two further tests cover the counting of absence days and the mapping from cost centre kind to
 * booking kind.
 */
#include "tests/time/absences/AbwesenheitTenant.h"

#include "time/absences/Fehlzeitbuchung.h"

using namespace mivo;
using mivo::test::t;
namespace Z = mivo::time::absences;

namespace {

class Fehlzeitbuchung : public test::AbwesenheitTenant {
protected:
    void SetUp() override {
        AbwesenheitTenant::SetUp();
        // Kind 2 is what makes the bookings below come out as kind 9; the table in the last test
        // shows the mapping.
        urlaub = kostenstelle("Urlaub", 2);
        // 07:00 to 16:00 spans 9 hours for 8 model hours, and the missing hour turns up as the
        // day's break. There is no row for Saturday, which the overwriting test relies on.
        werker = person("Huber", modell("Tag", {{8, "07:00", "16:00", 8}, {10, "08:00", "12:00", 4}}));
        // The worker's own cost centre. It must come back in ist_nkosid, while the absence centre
        // goes to ist_nkosid2.
        db->exec(t("UPDATE person SET per_nkosid = 55 WHERE per_nid = ?"), {werker});
    }
    // Books and commits as the form's OK does; false when the person was skipped.
    bool buchen(const QDate& von, const QDate& bis, bool halb = false, std::array<bool, 7> tage = {true, true, true, true, true, false, false}) {
        auto s = session();
        Z::Fehlzeitauftrag a;
        a.kostenstelle = urlaub;
        a.halbeTage = halb;
        a.wochentage = tage;
        a.hinweis = t("Sommer");
        Z::Fehlzeitbuchung lauf(*s, a);
        const bool ok = lauf.buchen(werker, von, bis);
        // Kept in the fixture because the booking object ends with this call. The commit below
        // also runs when the person was skipped, so a refused run that had still left rows in the
        // session would show up in the counts.
        eingeplant = lauf.eingeplant();
        EXPECT_TRUE(s->commitAll().ok);
        return ok;
    }
    int buchungen(int art) {
        return zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nart = ?") + live(), {werker, art});
    }
    // Finds a booking through the day row it is linked to, not through its own time stamp, so it
    // also proves the link. Gives 0 when there is no such booking.
    qint64 buchungMit(int art, const QDate& d) {
        return scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nart = ? AND ist_naziid = ?") + live(), {art, tagAm(werker, d)}).toLongLong();
    }
    qint64 urlaub = 0, werker = 0;
    std::vector<Z::Eingeplant> eingeplant;
};

TEST_P(Fehlzeitbuchung, LongRangesAskFirstAndWeekdayHolidaysAreSkipped) {
    feiertag(QDate(2026, 3, 18));  // a Wednesday
    struct Fall {
        QDate bis;
        bool frage;
    };
    // 1 March to 1 April is 31 days apart and asks; up to 31 March it is 30 and does not. The case
    // that books comes last because the checks after the loop read its rows.
    for (const Fall& f : {Fall{QDate(2026, 4, 1), true}, Fall{QDate(2026, 3, 31), false}}) {
        db->exec(t("DELETE FROM istzeit"));
        db->exec(t("DELETE FROM arbeitszeitist"));
        frame::ScriptedMessageService box;
        // An answer is queued just for the case that asks. No ends the run with nothing booked.
        if (f.frage)
            box.answerMessage(frame::ResultNo);
        EXPECT_EQ(buchen(QDate(2026, 3, 1), f.bis), !f.frage);
        EXPECT_EQ(box.shownTexts().contains(t("Sie haben einen Zeitraum von 31 Tagen gewählt, ist das korrekt ?")), f.frage);
        // March 2026 has 22 weekdays, one of them the holiday.
        EXPECT_EQ(buchungen(9), f.frage ? 0 : 21);
    }
    EXPECT_EQ(tagAm(werker, QDate(2026, 3, 18)), 0);
    const qint64 tag = tagAm(werker, QDate(2026, 3, 2));
    EXPECT_EQ(tagfeld(tag, "azi_cvon").toString(), t("07:00"));
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("16:00"));
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8);
    // 9 hours between 07:00 and 16:00 less the 8 model hours.
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_npause").toDouble(), 1);
    EXPECT_TRUE(tagfeld(tag, "azi_lpause").toBool());
    const qint64 b = buchungMit(9, QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(feld(b, "ist_nte"), 8);
    EXPECT_EQ(feld(b, "ist_nkosid"), 55);
    EXPECT_EQ(feld(b, "ist_nkosid2"), urlaub);
    EXPECT_EQ(zeitfeld(b, "ist_tbeginn"), um(QDate(2026, 3, 2), 7));
    // ist_ddatum holds the end of the booking and ist_tbeginn its start. They lie 9 hours apart
    // although 8 are booked, because the break falls in between.
    EXPECT_EQ(zeitfeld(b, "ist_ddatum"), um(QDate(2026, 3, 2), 16));
}

TEST_P(Fehlzeitbuchung, HalfDaysOnChristmasEveBookTheWorkedHalfToo) {
    // 24 December 2022 is a Saturday: booked although Saturdays are not ticked.
    for (const QDate d : {QDate(2026, 12, 24), QDate(2022, 12, 24)}) {
        frame::ScriptedMessageService box;
        EXPECT_TRUE(buchen(d, d, true));
        const qint64 tag = tagAm(werker, d);
        ASSERT_NE(tag, 0) << d.toString().toStdString();
        // The day row keeps the full 4 hours of the model's row for this date. The two bookings
        // share them: worked from 08:00 to 10:00, absent from 10:00 to 12:00.
        EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 4);
        EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("12:00"));
        // Kind 9 is the vacation half, kind 2 the worked half; both hang on the same day row.
        const qint64 abwesend = buchungMit(9, d), gearbeitet = buchungMit(2, d);
        EXPECT_DOUBLE_EQ(feld(abwesend, "ist_nte"), 2);
        EXPECT_EQ(zeitfeld(abwesend, "ist_tbeginn"), um(d, 10));
        EXPECT_EQ(zeitfeld(abwesend, "ist_ddatum"), um(d, 12));
        EXPECT_DOUBLE_EQ(feld(gearbeitet, "ist_nte"), 2);
        EXPECT_EQ(zeitfeld(gearbeitet, "ist_tbeginn"), um(d, 8));
        EXPECT_EQ(zeitfeld(gearbeitet, "ist_ddatum"), um(d, 10));
        EXPECT_EQ(scalar(t("SELECT ist_mbem FROM istzeit WHERE ist_nid = ?"), {gearbeitet}).toString(),
                  t("automatische Buchung für Heiligabend"));
    }
}

TEST_P(Fehlzeitbuchung, ExistingDaysAreKeptOrOverwrittenByTheAnswer) {
    const QDate mo(2026, 3, 2);
    // A half day without overwriting goes after the day's end.
    {
        const qint64 tag = arbeitstag(werker, mo, "08:00", "12:00");
        // The helper stores no hours, and the run adds to what is there: 4 present plus half of
        // the model's 8 gives the 8 expected below.
        db->exec(t("UPDATE arbeitszeitist SET azi_nstd = 4 WHERE azi_nid = ?"), {tag});
        frame::ScriptedMessageService box;
        box.answerMessage(frame::ResultNo);
        EXPECT_TRUE(buchen(mo, mo, true));
        EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("16:00"));
        EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8);
        const qint64 b = buchungMit(9, mo);
        // The absence starts where the old day ended, at 12:00, and its 4 hours move the day's end
        // to 16:00.
        EXPECT_EQ(zeitfeld(b, "ist_tbeginn"), um(mo, 12));
        EXPECT_EQ(zeitfeld(b, "ist_ddatum"), um(mo, 16));
        EXPECT_DOUBLE_EQ(feld(b, "ist_nte"), 4);
    }
    // Whole days answered No: nothing for the person.
    {
        frame::ScriptedMessageService box;
        box.answerMessage(frame::ResultNo);
        // Monday still has its day from the block above, which raises the question. No drops the
        // whole range, so Tuesday stays empty too although it was free.
        EXPECT_FALSE(buchen(mo, QDate(2026, 3, 6)));
        EXPECT_TRUE(box.shownTexts().contains(t("Vorgang abgebrochen")));
        EXPECT_EQ(tagAm(werker, QDate(2026, 3, 3)), 0);
    }
    // Overwriting a Saturday without model hours: the date is skipped and its day stays.
    {
        const QDate sa(2026, 3, 7);
        const qint64 samstag = arbeitstag(werker, sa, "08:00", "11:00");
        frame::ScriptedMessageService box;
        box.answerMessage(frame::ResultYes);
        // The sixth flag ticks Saturday. The call still returns true: a date without model hours
        // is passed over with a message and does not stop the others.
        EXPECT_TRUE(buchen(mo, sa, false, {true, true, true, true, true, true, false}));
        EXPECT_TRUE(box.shownTexts().contains(t("Für den 07.03.2026 wurden keine Stunden gefunden!\nBitte prüfen Sie das Arbeitszeitmodell!")));
        EXPECT_EQ(tagAm(werker, sa), samstag);
        // Monday's old day went with its bookings; a fresh whole day stands in its place.
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ?") + live(), {werker, mo}), 1);
        EXPECT_DOUBLE_EQ(tagfeld(tagAm(werker, mo), "azi_nstd").toDouble(), 8);
        // Monday to Friday. The half-day booking of the first block is gone, otherwise there would
        // be six.
        EXPECT_EQ(buchungen(9), 5);
    }
}

TEST_P(Fehlzeitbuchung, PlannedWorkersAreListedOncePerDay) {
    const QDate mo(2026, 3, 2);
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("A-100")}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_npos"), 2}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Schweißen")}});
    // Two equal plan rows for one worker and one date; the list must name them once.
    for (int i = 0; i < 2; ++i)
        insert("tagplan", "tag_nid",
               {{t("tag_dfert"), mo}, {t("tag_naufid"), auftrag}, {t("tag_nadtid"), pos}, {t("tag_narbid"), schritt}, {t("tag_nperid2"), werker}});
    frame::ScriptedMessageService box;
    // Being planned does not stop the booking: the run succeeds and just reports the clash.
    // Tuesday has no plan row and adds no entry.
    EXPECT_TRUE(buchen(mo, QDate(2026, 3, 3)));
    ASSERT_EQ(eingeplant.size(), 1u);
    EXPECT_EQ(eingeplant[0].mitarbeiter, t("Huber"));
    // Built from the order number, the position number after the slash and the name of the work
    // step.
    EXPECT_EQ(eingeplant[0].meldung, t("eingeplant für A-100/2 - Schweißen"));
}

TEST_P(Fehlzeitbuchung, AbsenceCountsDaysByTheVacationDayRule) {
    struct Fall {
        double stunden;
        double tage;
    };
    // Exactly 4 hours count as half a day and 4.01 already as a whole one. A booking with 0 hours
    // counts as a whole day as well.
    for (const Fall& f : {Fall{4, 0.5}, Fall{4.01, 1}, Fall{0, 1}, Fall{8, 1}}) {
        db->exec(t("DELETE FROM istzeit"));
        // Of the three bookings this one alone matches both the cost centre and the period, so the
        // sum is its own share.
        abwesenheit(werker, QDate(2026, 3, 2), 9, f.stunden, urlaub);
        abwesenheit(werker, QDate(2026, 3, 3), 9, 8, kostenstelle("Krank", 4));  // another centre
        abwesenheit(werker, QDate(2026, 4, 1), 9, 8, urlaub);                      // outside
        EXPECT_DOUBLE_EQ(Z::absence(*db, werker, urlaub, QDate(2026, 3, 1), QDate(2026, 3, 31)), f.tage) << f.stunden;
    }
    // Two bookings of one date are one day.
    abwesenheit(werker, QDate(2026, 3, 2), 9, 4, urlaub);
    EXPECT_DOUBLE_EQ(Z::absence(*db, werker, urlaub, QDate(2026, 3, 1), QDate(2026, 3, 31)), 1);
}

TEST(FehlzeitArten, BookingKindsFollowTheCostCentreKind) {
    struct Fall {
        int typ, bereich, tag;
    };
    // The second result depends on the argument 42, which stands for the kind passed in: kinds 2
    // to 6 replace it, the others give it back. The range booking keeps 2 and 3 apart as 9 and 14,
    // while the day booking makes both 9.
    for (const Fall& f : {Fall{2, 9, 9}, {3, 14, 9}, {4, 10, 10}, {5, 15, 10}, {6, 11, 11}, {7, 12, 42}, {8, 13, 42}, {9, 16, 42},
                          {10, 17, 42}, {11, 18, 42}, {14, 19, 42}, {12, 20, 42}}) {
        EXPECT_EQ(Z::artDerBereichsbuchung(f.typ), f.bereich) << f.typ;
        EXPECT_EQ(Z::artDerTagesbuchung(f.typ, 42), f.tag) << f.typ;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Fehlzeitbuchung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
