/*
 * Checks how a person's attendance for a period becomes a month account with day lines, closed
 * weeks and totals. Each database test seeds persons, a weekly model, working days, bookings and
 * settings through the fixture, then lets Monatsrechnung compute a Monatskonto and compares its
 * figures. Seeding has to come first, because a run without any working day yields no account at
 * all. The suite runs once per engine of test::engines(), while the person selection test needs no
 * database and runs once.
 */
#include "frame/core/GlobalSettings.h"
#include "tests/time/ZeitTenant.h"
#include "time/Modellabfrage.h"
#include "time/Zuschlaege.h"
#include "time/accounts/Monatskonto.h"

#include <QDateTime>

namespace mivo::test {
namespace {

using time::accounts::Monatskonto;
using time::accounts::Monatsrechnung;
using time::accounts::Optionen;

// Fixture that adds a default weekly model and short helpers to ZeitTenant, so that a test states
// only what differs from an ordinary week.
class Monatskonten : public ZeitTenant {
protected:
    // The base set-up has to run first, since it provides the database that the next two calls
    // write to. The model rows are kind, start, end and target hours: kind 1 is Monday with 7 h,
    // kind 8 covers the weekdays without a row of their own, and kind 13 applies to holidays.
    // Monday differs on purpose, so that a result shows which row was taken.
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"adresse"});
        woche = modell("Normal", {{1, "07:00", "15:00", 7}, {8, "07:00", "15:00", 8}, {13, "07:00", "15:00", 8}});
    }
    // Writes a bare clock stamp: it carries person, time and kind but no working day id, so the
    // calculation has to find it by person and time. In these tests kind 7 is a coming and kind 8
    // a going.
    qint64 stempelBuchung(qint64 p, const QDateTime& wann, int art) {
        return insert("istzeit", "ist_nid",
                      {{t("ist_nperid"), p}, {t("ist_nart"), art}, {t("ist_ddatum"), time::stempel(wann)}, {t("ist_nte"), 0.0}});
    }
    // Only the value and the person id are bound; the column name is put into the SQL text itself,
    // so pass a literal column name.
    void feld(qint64 p, const char* name, const QVariant& v) {
        db->exec(t("UPDATE \"person\" SET \"%1\" = ? WHERE \"per_nid\" = ?").arg(t(name)), {v, p});
    }
    // The end of the period doubles as the date that picks the accounting month. EXPECT_TRUE lets
    // the test go on, so a missing result becomes an empty account; tag() then throws on it
    // instead of an empty optional being dereferenced.
    Monatskonto rechnen(qint64 p, const QDate& von, const QDate& bis, Optionen o = {}) {
        Monatsrechnung r(*db);
        auto k = r.rechnen(p, von, bis, bis, o);
        EXPECT_TRUE(k.has_value());
        return k ? *k : Monatskonto{};
    }
    // The index is the distance in days from the account's own start, so 7 April in an account
    // from 6 April is entry 1. This relies on one entry per calendar day without gaps. The start
    // is taken from the result and not from the request, as weekly accounting may move it. A date
    // outside the account makes at() throw. The reference points into k, which has to outlive its
    // use.
    const time::accounts::Tageszeile& tag(const Monatskonto& k, const QDate& d) {
        return k.tage.at(std::size_t(k.zeitraum.von.daysTo(d)));
    }
    // Id of the default model, valid from SetUp on.
    qint64 woche = 0;
};

// Id 0 does not count as a marked entry: {0, 3} leaves a single one, so the current person 5 is
// taken. {9, 3} has two and is returned in its marked order without the current person. With
// nothing marked and current id 0 the list stays empty.
TEST(Personenauswahl, MarkedEntriesOnlyFromTwoOn) {
    struct Fall {
        QList<qint64> markiert;
        qint64 aktuell;
        QList<qint64> erwartet;
    } faelle[] = {{{}, 5, {5}}, {{9}, 5, {5}}, {{0}, 5, {5}}, {{9, 3}, 5, {9, 3}}, {{0, 3}, 5, {5}}, {{}, 0, {}}};
    for (const Fall& f : faelle)
        EXPECT_EQ(time::accounts::personenDerAuswahl(f.markiert, f.aktuell), f.erwartet);
}

// With cut-off day 20 and letztmonat 2 a period runs from the 21st of the month before to the
// 20th, so 10 March 2015 falls into 21 February to 20 March. A stored month record of the person
// overrides these dates for that person alone.
TEST_P(Monatskonten, PeriodFromCutOffDayAndThePersonsOwnRecords) {
    const qint64 a = person("Adam", woche), b = person("Berta", woche);
    frame::saveglobsetting(t("letzttag"), t("20"));
    frame::saveglobsetting(t("letztmonat"), t("2"));
    auto z = time::accounts::zeitraumVorschlag(*db, QDate(2015, 3, 10), a);
    EXPECT_EQ(z.von, QDate(2015, 2, 21));
    EXPECT_EQ(z.bis, QDate(2015, 3, 20));
    EXPECT_EQ(z.monat, 3);
    // Berta's February closed on the 22nd: her March starts on the 23rd, Adam's does not move.
    insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), b}, {t("ztu_nmonat"), 2}, {t("ztu_njahr"), 2015}, {t("ztu_ddatum"), QDate(2015, 2, 22)}});
    EXPECT_EQ(time::accounts::zeitraumVorschlag(*db, QDate(2015, 3, 10), b).von, QDate(2015, 2, 23));
    EXPECT_EQ(time::accounts::zeitraumVorschlag(*db, QDate(2015, 3, 10), a).von, QDate(2015, 2, 21));
    // A record of the picked month ending before the start: the start falls back to its month.
    insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), b}, {t("ztu_nmonat"), 3}, {t("ztu_njahr"), 2015}, {t("ztu_ddatum"), QDate(2015, 2, 20)}});
    z = time::accounts::zeitraumVorschlag(*db, QDate(2015, 3, 10), b);
    EXPECT_EQ(z.von, QDate(2015, 2, 1));
    EXPECT_EQ(z.bis, QDate(2015, 2, 20));
    // The cut-off day 20 is still stored, yet with letztmonat 1 the calendar month applies. Adam
    // is asked because he has no month records that could move his dates.
    frame::saveglobsetting(t("letztmonat"), t("1"));
    z = time::accounts::zeitraumVorschlag(*db, QDate(2015, 3, 10), a);
    EXPECT_EQ(z.von, QDate(2015, 3, 1));
    EXPECT_EQ(z.bis, QDate(2015, 3, 31));
}

// A shift past midnight counts in full on the day it begins: 22:00 to 06:00 less the 0.5 h break
// is 7.5 h on the 7th. On the holiday nobody works, so the 8 h in ist are the credit alone and
// leave no overtime.
TEST_P(Monatskonten, HolidaysNightShiftsAndTemporaryWorkers) {
    // 6 April 2015 is a Monday: kind-13 row 8 h against the Monday row's 7 h.
    const QDate ostern(2015, 4, 6), nacht(2015, 4, 7);
    feiertag(ostern, "Ostermontag");
    const qint64 fest = person("Fest", woche), aushilfe = person("Aushilfe", woche);
    feld(aushilfe, "per_laushilfe", true);
    for (qint64 p : {fest, aushilfe})
        arbeitstag(p, nacht, "22:00", "06:00", 0.5);
    const Monatskonto k = rechnen(fest, ostern, nacht);
    EXPECT_EQ(tag(k, ostern).text, t("Ostermontag"));
    EXPECT_DOUBLE_EQ(tag(k, ostern).soll, 8);
    EXPECT_DOUBLE_EQ(tag(k, ostern).gutschrift, 8);
    EXPECT_DOUBLE_EQ(tag(k, ostern).ist, 8);
    EXPECT_DOUBLE_EQ(tag(k, ostern).ueber, 0);
    EXPECT_DOUBLE_EQ(tag(k, nacht).ist, 7.5);
    EXPECT_EQ(tag(k, nacht).text, t("22:00 - 06:00   0.50"));
    // The temporary worker has the same model and the same shift but gets no holiday credit, so
    // the month holds just the 7.5 h of the night.
    const Monatskonto h = rechnen(aushilfe, ostern, nacht);
    EXPECT_DOUBLE_EQ(tag(h, ostern).gutschrift, 0);
    EXPECT_DOUBLE_EQ(tag(h, ostern).ist, 0);
    EXPECT_DOUBLE_EQ(h.istMonat, 7.5);
}

// Work on a weekday holiday is its own kind: credited like any holiday, its overtime no
// weekend overtime, and its hours in the holiday's surcharge bands; a holiday on a Sunday
// stays weekend work.
TEST_P(Monatskonten, WorkOnAWeekdayHolidayIsNoWeekendWork) {
    const QDate mittwoch(2015, 6, 3), sonntag(2015, 6, 7);
    feiertag(mittwoch, "Fronleichnam");
    feiertag(sonntag, "Pfingsten");
    // Two surcharge bands: the plain keys hold a 25 % band from 22:00 to 06:00, the keys ending in
    // _9 a 100 % band for holidays from 06:00 to 14:00. Work from 07:00 to 15:00 does not touch
    // the first one, which is why a single row is expected below.
    frame::saveglobsetting(t("von1"), t("22:00"), t("Zuschlag"));
    frame::saveglobsetting(t("bis1"), t("06:00"), t("Zuschlag"));
    frame::saveglobsetting(t("zuschlag1"), t("25"), t("Zuschlag"));
    frame::saveglobsetting(t("von1_9"), t("06:00"), t("Zuschlag"));
    frame::saveglobsetting(t("bis1_9"), t("14:00"), t("Zuschlag"));
    frame::saveglobsetting(t("zuschlag1_9"), t("100"), t("Zuschlag"));
    const qint64 p = person("Fest", woche);
    for (const QDate& d : {mittwoch, sonntag})
        arbeitstag(p, d, "07:00", "15:00");
    const Monatskonto k = rechnen(p, QDate(2015, 6, 1), sonntag);
    // The Wednesday takes its target from the holiday row, is credited 8 h and has 8 h worked, so
    // 16 - 8 leaves 8 h of overtime. The Sunday gets neither target nor credit, so its 8 worked
    // hours are all overtime.
    struct Fall {
        QDate tag;
        int art;
        double soll, gutschrift, ist, ueber;
    } faelle[] = {
        {mittwoch, time::kFeiertagWerktag, 8, 8, 16, 8},  // the kind-13 row's 8 h credited, 8 h worked on top
        {sonntag, time::kFeiertag, 0, 0, 8, 8},
    };
    for (const Fall& f : faelle) {
        const time::accounts::Tageszeile& z = tag(k, f.tag);
        EXPECT_EQ(z.tagesart, f.art) << f.tag.toString().toStdString();
        EXPECT_DOUBLE_EQ(z.soll, f.soll) << f.tag.toString().toStdString();
        EXPECT_DOUBLE_EQ(z.gutschrift, f.gutschrift) << f.tag.toString().toStdString();
        EXPECT_DOUBLE_EQ(z.ist, f.ist) << f.tag.toString().toStdString();
        EXPECT_DOUBLE_EQ(z.ueber, f.ueber) << f.tag.toString().toStdString();
    }
    EXPECT_DOUBLE_EQ(k.ueberSamstag, 0);
    EXPECT_DOUBLE_EQ(k.ueberSonntag, 8) << "the Sunday only, not the Wednesday";

    time::Modellabfrage q(*db);
    // Each day's 07:00 to 15:00 overlaps the band 06:00 to 14:00 by 7 h, and both days are summed
    // into one row. The size is asserted before the row is read.
    const auto zeilen = time::ueberstundenZuschlagNeu(*db, q, mittwoch, sonntag, p);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].ctag, t("Feiertags"));
    EXPECT_EQ(zeilen[0].ctime, t("06:00-14:00"));
    EXPECT_DOUBLE_EQ(zeilen[0].nsatz, 100);
    EXPECT_DOUBLE_EQ(zeilen[0].nzeit, 14) << "7 h on the Wednesday, 7 h on the Sunday";
}

// A day that ends on a coming takes its end from the following day's going only if that day also
// has a coming, as in the first case. Without one the end stays k.A., even where the day itself
// has an earlier going at 12:00. A day that ends on a going simply uses its own first and last
// stamp.
TEST_P(Monatskonten, StampsOfAShiftPastMidnight) {
    const QDate d(2015, 4, 8), n = d.addDays(1);
    struct Fall {
        const char* name;
        std::vector<std::pair<QDateTime, int>> stempel;
        const char* erwartet;
    } faelle[] = {
        {"Nachtschicht", {{{d, {6, 0}}, 7}, {{d, {12, 0}}, 8}, {{d, {22, 0}}, 7}, {{n, {5, 30}}, 8}, {{n, {21, 0}}, 7}}, "06:00-05:30"},
        {"ohne Kommen am Folgetag", {{{d, {6, 0}}, 7}, {{d, {12, 0}}, 8}, {{d, {22, 0}}, 7}, {{n, {5, 30}}, 8}}, "06:00- k.A."},
        {"nur Kommen am Tag", {{{d, {22, 0}}, 7}, {{n, {6, 0}}, 8}}, "22:00- k.A."},
        {"Tagschicht", {{{d, {7, 0}}, 7}, {{d, {15, 30}}, 8}}, "07:00-15:30"},
        {"ohne Stempel", {}, " k.A.- k.A."},
    };
    Optionen o;
    o.stempelzeiten = true;
    for (const Fall& f : faelle) {
        // A person per case keeps the stamps of the cases apart.
        const qint64 p = person(f.name, woche);
        // The working day is needed for an account to exist at all. Its own 06:00 to 14:00 must
        // not show up as stamp text: without stamps the expected text is k.A. on both sides.
        arbeitstag(p, d, "06:00", "14:00");
        for (const auto& [wann, art] : f.stempel)
            stempelBuchung(p, wann, art);
        EXPECT_EQ(tag(rechnen(p, d, d, o), d).stempel, t(f.erwartet)) << f.name;
    }
    // Unrounded times of the working day win over every stamp.
    const qint64 p = person("Original", woche);
    const qint64 a = arbeitstag(p, d, "06:00", "14:00");
    // Both original times differ from the working day's 06:00 to 14:00 and from the stamp at
    // 06:00, so the expected text can come from nowhere else.
    db->exec(t("UPDATE \"arbeitszeitist\" SET \"azi_cvonoriginal\" = '05:53', \"azi_cbisoriginal\" = '14:02' WHERE \"azi_nid\" = ?"), {a});
    stempelBuchung(p, {d, {6, 0}}, 7);
    EXPECT_EQ(tag(rechnen(p, d, d, o), d).stempel, t("05:53-14:02"));
    EXPECT_EQ(tag(rechnen(p, d, d, o), d).modellName, t("Normal"));
}

// The weekly minimum replaces the sum of the day targets, which would be 7 + 4 x 8 = 39 h for the
// full week and 23 h for the cut one. Three of five working days give 40 x 3 / 5 = 24 h. The
// surcharge base adds up the week overtimes, 45 - 40 and 27 - 24, to 8.
TEST_P(Monatskonten, WeekClosesWithWeeklyMinimumProratedInACutWeek) {
    const qint64 p = person("Woche", woche);
    feld(p, "per_nminstd2", 40.0);
    // Mon 2 March to Wed 11 March 2015: a full week and a cut one of three working days.
    for (QDate d(2015, 3, 2); d <= QDate(2015, 3, 11); d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            arbeitstag(p, d, "07:00", "16:00");
    const Monatskonto k = rechnen(p, QDate(2015, 3, 2), QDate(2015, 3, 11));
    ASSERT_EQ(k.wochen.size(), 2u);
    // tagIndex is the position in tage of the day that closes the week, here the Sunday, whereas
    // the week's line is drawn after the Friday.
    EXPECT_EQ(k.tage[std::size_t(k.wochen[0].tagIndex)].datum, QDate(2015, 3, 8));
    EXPECT_DOUBLE_EQ(k.wochen[0].ist, 45);
    EXPECT_DOUBLE_EQ(k.wochen[0].soll, 40);
    EXPECT_DOUBLE_EQ(k.wochen[1].ist, 27);
    EXPECT_DOUBLE_EQ(k.wochen[1].soll, 24);
    EXPECT_DOUBLE_EQ(k.zuschlagsbasis, 8);
    EXPECT_DOUBLE_EQ(k.sollMonat, 64);
    EXPECT_TRUE(k.tage[4].wochenlinie);   // Friday
    EXPECT_FALSE(k.tage[5].wochenlinie);  // Saturday
}

// 1 March 2015 is a Sunday, so the start moves back to the Monday of its week, 23 February. 31
// March is a Tuesday, so its unfinished week is left out and the period ends on Sunday the 29th.
// That makes 5 weeks of 7 days. The one working day is there so that an account results.
TEST_P(Monatskonten, WeeklyAccountingCoversWholeWeeks) {
    const qint64 p = person("Wochenabrechnung", woche);
    feld(p, "per_nueart", 2);
    arbeitstag(p, QDate(2015, 3, 4), "07:00", "15:00");
    const Monatskonto k = rechnen(p, QDate(2015, 3, 1), QDate(2015, 3, 31));
    EXPECT_EQ(k.zeitraum.von, QDate(2015, 2, 23));
    EXPECT_EQ(k.zeitraum.bis, QDate(2015, 3, 29));
    EXPECT_EQ(k.tage.size(), 35u);
    EXPECT_EQ(k.wochen.size(), 5u);
}

// The two entries of 5 January give 4 h and 4 - 0.5 = 3.5 h. They are summed to 7.5 h on one day
// line and also reported in doppelt, so the duplicate stays visible. The month total of 15.5 h
// includes 22 December of the year before.
TEST_P(Monatskonten, DuplicateDaysAreSummedAndAYearCrossingPeriodReadsBothYears) {
    const qint64 p = person("Doppelt", woche);
    arbeitstag(p, QDate(2014, 12, 22), "07:00", "15:00");
    arbeitstag(p, QDate(2015, 1, 5), "07:00", "11:00");
    arbeitstag(p, QDate(2015, 1, 5), "12:00", "16:00", 0.5);
    const Monatskonto k = rechnen(p, QDate(2014, 12, 21), QDate(2015, 1, 20));
    EXPECT_DOUBLE_EQ(tag(k, QDate(2014, 12, 22)).ist, 8);
    EXPECT_DOUBLE_EQ(tag(k, QDate(2015, 1, 5)).ist, 7.5);
    EXPECT_EQ(tag(k, QDate(2015, 1, 5)).eintraege, 2);
    ASSERT_EQ(k.doppelt.size(), 1u);
    EXPECT_EQ(k.doppelt[0].datum, QDate(2015, 1, 5));
    EXPECT_EQ(k.doppelt[0].anzahl, 2);
    EXPECT_DOUBLE_EQ(k.istMonat, 15.5);
}

TEST_P(Monatskonten, UnpaidDaysAndAbsences) {
    const qint64 p = person("Neu", woche);
    // The date on the linked address record is the 9th; the 8th lies before it and so carries no
    // target, although the model has one for that weekday.
    const qint64 adresse = insert("adresse", "adr_nid", {{t("adr_dekont"), QDate(2015, 4, 9)}});
    feld(p, "per_nadrid", adresse);
    feld(p, "per_nminstd", 100.0);
    const qint64 urlaub = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Urlaub")}, {t("kos_ntyp"), 2}});
    const qint64 frei = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Unbezahlt")}, {t("kos_ntyp"), 3}, {t("kos_lubz"), true}});
    const QDate vor(2015, 4, 8), ab(2015, 4, 9), unb(2015, 4, 10);
    const qint64 t1 = arbeitstag(p, ab, "07:00", "15:00");
    // Both absences point to the working day through ist_naziid. Only the second cost centre is
    // marked unpaid by kos_lubz, yet the hours of both are taken off the day: 8 - 4 - 2 = 2.
    insert("istzeit", "ist_nid", {{t("ist_nperid"), p}, {t("ist_naziid"), t1}, {t("ist_nart"), 10}, {t("ist_ddatum"), time::stempel(QDateTime(ab, {15, 0}))}, {t("ist_nte"), 4.0}, {t("ist_nkosid2"), urlaub}});
    insert("istzeit", "ist_nid", {{t("ist_nperid"), p}, {t("ist_naziid"), t1}, {t("ist_nart"), 11}, {t("ist_ddatum"), time::stempel(QDateTime(ab, {15, 0}))}, {t("ist_nte"), 2.0}, {t("ist_nkosid2"), frei}});
    const qint64 t2 = arbeitstag(p, unb, "07:00", "15:00");
    db->exec(t("UPDATE \"arbeitszeitist\" SET \"azi_lunbezahlt\" = ? WHERE \"azi_nid\" = ?"), {true, t2});
    // The monthly minimum of 100 h falls by 16 h to 84 h unless fixed targets are asked for, which
    // keep it at 100. The day figures and the week's target of 2 h, left over from the 9th, must
    // not depend on that option.
    for (bool fest : {false, true}) {
        Optionen o;
        o.festeSollwerte = fest;
        const Monatskonto k = rechnen(p, vor, unb, o);
        EXPECT_DOUBLE_EQ(tag(k, vor).ist, 0);
        EXPECT_DOUBLE_EQ(tag(k, vor).soll, 0);
        EXPECT_TRUE(tag(k, unb).unbezahlt);
        EXPECT_DOUBLE_EQ(k.sollzeit, fest ? 100 : 84) << fest;
        EXPECT_EQ(tag(k, ab).text, t("Urlaub (4,0 Std)  Unbezahlt (2,0 Std)"));
        EXPECT_DOUBLE_EQ(tag(k, ab).ist, 2);  // the day is unpaid for both absences
        EXPECT_DOUBLE_EQ(k.wochen.back().soll, 2);
    }
    Optionen aus;
    aus.urlaubsstundenAusblenden = true;
    EXPECT_EQ(tag(rechnen(p, vor, unb, aus), ab).text, t("Urlaub  Unbezahlt"));
}

// Booked project hours against attendance, Saturday overtime, the daily overtime cap and
// daily accounting's surcharge base; the settings that zero the monthly minimum and move the
// evaluation year of a period crossing into the next.
TEST_P(Monatskonten, ProjectHoursSaturdaysDailyCapAndSettings) {
    // The Saturday row has times but 0 target hours, so whatever is worked on a Saturday is
    // overtime, while the day still counts as kind 6.
    const qint64 mitSamstag = modell("Mit Samstag", {{1, "07:00", "15:00", 7}, {8, "07:00", "15:00", 8}, {6, "07:00", "12:00", 0}});
    const qint64 arbeit = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Montage")}, {t("kos_ntyp"), 1}});
    const QDate di(2015, 3, 3), mi(2015, 3, 4), sa(2015, 3, 7);
    struct Fall {
        const char* name;
        int ueart;
        double zuschlagsbasis;
        size_t wochen;
    } faelle[] = {{"monatlich", 1, 0, 1}, {"täglich", 3, 3.5, 0}};
    // Kind 1 accounts by month and closes the week without a surcharge base. Kind 3 accounts by
    // day: it closes no weeks, and its base is the sum of the daily overtimes, 0.5 + 0 + 3 = 3.5.
    for (const Fall& f : faelle) {
        const qint64 p = person(f.name, mitSamstag);
        feld(p, "per_nueart", f.ueart);
        feld(p, "per_nstueber2", 0.25);
        // Attended hours are 9 - 0.5 = 8.5 on Tuesday, 8.5 - 0.5 = 8 on Wednesday and 3 on
        // Saturday without a break. Against 8 booked hours only Tuesday deviates; Saturday gets no
        // booking.
        for (const auto& [d, bis, gebucht] : {std::tuple{di, "16:00", 8.0}, std::tuple{mi, "15:30", 8.0}, std::tuple{sa, "10:00", 0.0}}) {
            const qint64 a = arbeitstag(p, d, "07:00", bis, d == sa ? 0 : 0.5);
            if (gebucht > 0)
                insert("istzeit", "ist_nid", {{t("ist_nperid"), p}, {t("ist_naziid"), a}, {t("ist_nart"), 2},
                                              {t("ist_ddatum"), time::stempel(QDateTime(d, {15, 0}))}, {t("ist_nte"), gebucht},
                                              {t("ist_nkosid2"), arbeit}});
        }
        Optionen o;
        o.projektIstzeiten = true;
        const Monatskonto k = rechnen(p, QDate(2015, 3, 2), QDate(2015, 3, 8), o);
        EXPECT_DOUBLE_EQ(tag(k, di).gebucht, 8) << f.name;
        EXPECT_TRUE(tag(k, di).abweichung) << f.name;  // 8.5 attended
        EXPECT_FALSE(tag(k, mi).abweichung) << f.name;
        EXPECT_EQ(tag(k, sa).tagesart, 6) << f.name;
        EXPECT_DOUBLE_EQ(k.ueberSamstag, 3) << f.name;
        EXPECT_DOUBLE_EQ(k.ueberSonntag, 0) << f.name;
        EXPECT_DOUBLE_EQ(k.stueberGedeckt, 0.5) << f.name;  // 0.25 of Tuesday's 0.5 and of Saturday's 3
        EXPECT_DOUBLE_EQ(k.zuschlagsbasis, f.zuschlagsbasis) << f.name;
        EXPECT_EQ(k.wochen.size(), f.wochen) << f.name;
    }

    const qint64 p = person("Jahreswechsel", woche);
    feld(p, "per_nminstd", 160.0);
    arbeitstag(p, QDate(2014, 12, 29), "07:00", "15:00");
    Monatsrechnung r(*db);
    // One Monatsrechnung serves all the calls, before and after the settings change, so it has to
    // take settings into account per run and not keep those from its construction. The fourth
    // argument picks December 2014, although the period ends in January.
    const auto dezember = [&] { return r.rechnen(p, QDate(2014, 12, 21), QDate(2015, 1, 20), QDate(2014, 12, 1), {}); };
    EXPECT_EQ(dezember()->zeitraum.jahr, 2014);
    EXPECT_DOUBLE_EQ(dezember()->sollzeit, 160);
    frame::saveglobsetting(t("buchung_jahr"), t("1"));
    ASSERT_TRUE(frame::savetestsetting(t("per_nminstd_auf_Null"), t("1")));
    EXPECT_EQ(dezember()->zeitraum.jahr, 2015);
    EXPECT_EQ(dezember()->zeitraum.monat, 12);
    EXPECT_DOUBLE_EQ(dezember()->sollzeit, 0);
    // Set back only after the last check that needs it; a check of the 160 h minimum placed
    // further up would see 0.
    ASSERT_TRUE(frame::savetestsetting(t("per_nminstd_auf_Null"), t("0")));
}

// An existing person without a working day in the period and an unknown person id both give an
// empty optional, so callers have to test the result before using it.
TEST_P(Monatskonten, NoPersonOrNoWorkingDayGivesNothing) {
    const qint64 p = person("Leer", woche);
    Monatsrechnung r(*db);
    EXPECT_FALSE(r.rechnen(p, QDate(2015, 3, 1), QDate(2015, 3, 31), QDate(2015, 3, 1), {}).has_value());
    EXPECT_FALSE(r.rechnen(9999, QDate(2015, 3, 1), QDate(2015, 3, 31), QDate(2015, 3, 1), {}).has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, Monatskonten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
