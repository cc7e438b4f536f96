#include "tests/time/ZeitTenant.h"

#include "time/Modellabfrage.h"

using namespace mivo;
using mivo::test::t;
using mivo::test::ZeitTenant;

namespace {

// 2024: 1 May a Wednesday, 24 Dec a Tuesday; 5 June 2024 a Wednesday.
const QDate kMittwoch(2024, 6, 5);

class Wotag : public ZeitTenant {};

TEST_P(Wotag, HolidayRowsBeforeTheWeekdayAndTheLoggedInUser) {
    const qint64 m = modell("Tag", {{8, "07:00", "16:00", 8}, {3, "08:00", "12:00", 4}, {9, "00:00", "00:00", 0},
                                    {10, "07:00", "11:00", 4}, {15, "07:00", "07:00", 0}});
    const qint64 p = person("Huber", m);
    feiertag(QDate(2024, 6, 9));  // a Sunday
    feiertag(kMittwoch.addDays(7));  // a weekday holiday: its own kind, the holiday row's hours
    time::Modellabfrage q(*db);
    struct Fall {
        QDate tag;
        int art;
        double stunden;
    };
    for (const Fall& f : {Fall{kMittwoch, 3, 4}, Fall{kMittwoch.addDays(1), 8, 8}, Fall{kMittwoch.addDays(7), 16, 0},
                          Fall{QDate(2024, 6, 9), 9, 0}, Fall{QDate(2024, 6, 8), 0, 0}, Fall{QDate(2024, 12, 24), 10, 4},
                          Fall{QDate(2024, 5, 1), 15, 0}, Fall{QDate(2024, 12, 31), 8, 8}}) {
        const time::Tagesmodell r = q.wotag(f.tag, {}, p);
        EXPECT_EQ(r.art, f.art) << f.tag.toString().toStdString();
        EXPECT_EQ(r.zeile().stunden, f.stunden) << f.tag.toString().toStdString();
    }
    // Without a person: the logged-in user, who has no model here.
    db->exec(t("UPDATE person SET per_nazeid = ? WHERE per_nid = ?"), {m, kUser});
    time::Modellabfrage frisch(*db);
    EXPECT_EQ(frisch.wotag(kMittwoch).art, 3);
    EXPECT_EQ(frisch.wotag(kMittwoch).personName, t("Meyer"));
}

TEST_P(Wotag, DayOverrideBeforeWeekOverrideBeforeOwnModel) {
    const qint64 eigen = modell("Eigen", {{8, "07:00", "15:00", 7}});
    const qint64 woche = modell("Woche", {{8, "06:00", "14:00", 6}});
    const qint64 tag = modell("Tag", {{8, "14:00", "22:00", 5}});
    const qint64 p = person("Huber", eigen);
    int jahr = 0;
    const int kw = kMittwoch.weekNumber(&jahr);
    schicht(p, woche, kw, jahr);
    schicht(p, tag, kw, jahr, kMittwoch);
    {
        time::Modellabfrage q(*db);
        EXPECT_EQ(q.wotag(kMittwoch, {}, p).zeile().stunden, 5);
        EXPECT_EQ(q.wotag(kMittwoch.addDays(1), {}, p).zeile().stunden, 6);
        EXPECT_EQ(q.wotag(kMittwoch.addDays(7), {}, p).zeile().stunden, 7);
        EXPECT_EQ(q.wotag(kMittwoch.addDays(1), {}, p).modell.bez, t("Woche"));
    }
    // Read ahead for a day, the persons and their overrides answer the same.
    const qint64 ohne = person("Ohne", eigen);
    for (const QDate& d : {kMittwoch, kMittwoch.addDays(1), kMittwoch.addDays(7)}) {
        time::Modellabfrage einzeln(*db), vorab(*db);
        vorab.personenVorrat({p, ohne}, d);
        for (qint64 wer : {p, ohne}) {
            const time::Tagesmodell a = einzeln.wotag(d, {}, wer), b = vorab.wotag(d, {}, wer);
            EXPECT_EQ(b.zeile().stunden, a.zeile().stunden) << d.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(b.personName, a.personName);
            EXPECT_EQ(b.modell.bez, a.modell.bez);
        }
    }
    frame::savetestsetting(t("Schichtmodelle deaktivieren"), t("1"));
    time::Modellabfrage aus(*db);
    EXPECT_EQ(aus.wotag(kMittwoch, {}, p).zeile().stunden, 7);
    frame::savetestsetting(t("Schichtmodelle deaktivieren"), t("0"));
}

TEST_P(Wotag, WeekRowsPairTheIsoWeekWithItsOwnYear) {
    const qint64 eigen = modell("Eigen", {{8, "07:00", "15:00", 7}});
    const qint64 nacht = modell("Nacht", {{8, "22:00", "06:00", 8}});
    const qint64 p = person("Huber", eigen);
    int jahr = 0;
    const int kw = QDate(2014, 12, 29).weekNumber(&jahr);
    ASSERT_EQ(kw, 1);
    ASSERT_EQ(jahr, 2015);
    schicht(p, nacht, kw, jahr);
    time::Modellabfrage q(*db);
    EXPECT_EQ(q.wotag(QDate(2014, 12, 30), {}, p).modell.bez, t("Nacht"));
    EXPECT_EQ(q.wotag(QDate(2014, 1, 2), {}, p).modell.bez, t("Eigen"));
}

TEST_P(Wotag, WorkingWindowAndMachines) {
    const qint64 nacht = modell("Nacht", {{8, "22:00", "06:00", 8}});
    const qint64 frueh = modell("Frueh", {{8, "06:00", "14:00", 8}});
    const qint64 p = person("Huber", frueh);
    const qint64 maschine = insert("maschinen", "mas_nid", {{t("mas_cbez"), t("Laser")}, {t("mas_nazeid"), nacht}});
    time::Modellabfrage q(*db);
    EXPECT_GT(q.wotag(kMittwoch, t("23:30"), 0, maschine).art, 0);
    EXPECT_LT(q.wotag(kMittwoch, t("21:00"), 0, maschine).art, 0);
    EXPECT_GT(q.wotag(kMittwoch, t("05:59:00"), 0, maschine).art, 0);
    // A person and a machine: the machine's model.
    const time::Tagesmodell beide = q.wotag(kMittwoch, {}, p, maschine);
    EXPECT_EQ(beide.modell.bez, t("Nacht"));
    EXPECT_EQ(beide.maschine, t("Laser"));
    EXPECT_EQ(q.wotag(kMittwoch, {}, 0, 0).art, 0);
}

TEST_P(Wotag, DuplicateRowsTakeTheOlderOne) {
    const qint64 m = modell("Doppelt", {{3, "08:00", "12:00", 4}, {3, "13:00", "17:00", 3}});
    const qint64 p = person("Huber", m);
    time::Modellabfrage q(*db);
    EXPECT_EQ(q.wotag(kMittwoch, {}, p).zeile().stunden, 4);
}

class Pausen : public ZeitTenant {};

TEST_P(Pausen, OverlapsOfTheWindows) {
    const qint64 tag = modell("Tag", {{8, "07:00", "16:00", 8, "12:00-12:30"}});
    const qint64 nacht = modell("Nacht", {{8, "22:00", "06:00", 7, "23:30-00:30"}});
    const qint64 p = person("Huber", tag);
    const qint64 n = person("Nacht", nacht);
    time::Modellabfrage q(*db);
    const auto um = [](int h, int m, int plus = 0) { return QDateTime(kMittwoch.addDays(plus), QTime(h, m)); };
    EXPECT_EQ(q.pauseBerechnen(um(8, 0), um(16, 0), p), 0.5);
    EXPECT_EQ(q.pauseBerechnen(um(8, 0), um(11, 0), p), 0);
    EXPECT_EQ(q.pauseBerechnen(um(12, 10), um(12, 10), p), 0);
    EXPECT_EQ(q.pauseBerechnen(um(12, 15), um(14, 0), p), 0.25);
    EXPECT_EQ(q.pauseBerechnen(um(22, 0), um(6, 0, 1), n, kMittwoch), 1);
    EXPECT_EQ(q.pauseBerechnen(um(8, 0), um(16, 0), p, {}, true), 0.5);  // lflag changes nothing
    // A span past midnight takes the next date's windows.
    EXPECT_EQ(q.pauseBerechnen(um(20, 0), um(13, 0, 1), p), 0.5);
    // The day record's own windows.
    const qint64 d = arbeitstag(p, kMittwoch, "07:00", "16:00");
    db->exec(t("UPDATE arbeitszeitist SET azi_cpause1 = '09:00-09:15', azi_cpause2 = '12:00-13:00' WHERE azi_nid = ?"), {d});
    EXPECT_EQ(q.pauseBerechnen(um(7, 0), um(16, 0), p, {}, false, d), 1.25);
}

TEST_P(Pausen, GetTimeOfANightDay) {
    const qint64 p = person("Huber", 0);
    const qint64 d = arbeitstag(p, kMittwoch, "22:00", "06:00", 0.5);
    const auto r = time::getTime(*db, d);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->nHours, 7.5);
    EXPECT_EQ(r->dEnd, kMittwoch.addDays(1));
    EXPECT_EQ(r->tEnd, QDateTime(kMittwoch.addDays(1), QTime(6, 0)));
    EXPECT_FALSE(time::getTime(*db, d + 1000).has_value());
    EXPECT_FALSE(time::tageszeiten(kMittwoch, t(" : "), t("16:00"), 0).tStart.isValid());
}

INSTANTIATE_TEST_SUITE_P(Engines, Wotag, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, Pausen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
