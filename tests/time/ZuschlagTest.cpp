/*
 * Checks the surcharge calculation in three steps: the overlap of one working day with one band,
 * the lines of a whole period, and the shift-hour line for a given list of days. The bands come
 * from global settings in the group "Zuschlag", which each test saves before it calls the
 * calculation. Working days are read from day rows in the period run, while the shift-hour line
 * gets them as an argument. The overlap test needs no database and runs once; the others run per
 * engine.
 */
#include "tests/time/ZeitTenant.h"

#include "time/Modellabfrage.h"
#include "time/Zuschlaege.h"

using namespace mivo;
using mivo::test::t;
using mivo::test::ZeitTenant;

namespace {

// A Monday, so addDays(4) is the Friday and addDays(5) the Saturday of that week.
const QDate kMontag(2024, 6, 3);

TEST(Baender, OverlapOfADayWithABand) {
    struct Fall {
        const char *von, *bis, *bandVon, *bandBis;
        double stunden;
    };
    // A negative stunden stands for "no value expected". 22:00-06:00 against 00:00-06:00 gives 6
    // because the band is met after midnight, on the following date. 10:00-10:15 lies wholly
    // inside the day, yet its quarter of an hour yields no value.
    for (const Fall& f : {Fall{"20:00", "06:00", "22:00", "06:00", 8}, Fall{"22:00", "06:00", "00:00", "06:00", 6},
                          Fall{"06:00", "14:00", "05:00", "07:00", 1}, Fall{"08:00", "14:00", "10:00", "10:15", -1},
                          Fall{"08:00", "14:00", "22:00", "06:00", -1}}) {
        const auto u = time::bandUeberlappung(kMontag, t(f.von), t(f.bis), t(f.bandVon), t(f.bandBis));
        if (f.stunden < 0)
            EXPECT_FALSE(u.has_value()) << f.von << " " << f.bandVon;
        else {
            ASSERT_TRUE(u.has_value()) << f.von << " " << f.bandVon;
            EXPECT_EQ(u->stunden, f.stunden) << f.von << " " << f.bandVon;
        }
    }
}

class Zuschlagslauf : public ZeitTenant {};

TEST_P(Zuschlagslauf, WeekdaysMergeAndAbsenceDaysCountNothing) {
    // Both kinds have the same hours, so a difference between the two result lines comes from the
    // weekday and not from the model.
    const qint64 m = modell("Nacht", {{8, "22:00", "06:00", 8}, {6, "22:00", "06:00", 8}});
    const qint64 p = person("Huber", m);
    frame::saveglobsetting(t("von1"), t("22:00"), t("Zuschlag"));
    frame::saveglobsetting(t("bis1"), t("06:00"), t("Zuschlag"));
    frame::saveglobsetting(t("zuschlag1"), t("25"), t("Zuschlag"));
    // Monday to Saturday, each night with half an hour of break. The expected sums below are full
    // eights, so the break is not taken off here.
    for (int i = 0; i < 6; ++i)
        arbeitstag(p, kMontag.addDays(i), "22:00", "06:00", 0.5);
    abwesenheit(p, kMontag.addDays(4), 9, 8);  // Friday: vacation
    time::Modellabfrage q(*db);
    const auto zeilen = time::ueberstundenZuschlagNeu(*db, q, kMontag, kMontag.addDays(6), p);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].ctag, t("Nachtstunden (Mo-Fr)"));
    EXPECT_EQ(zeilen[0].ctime, QString());
    // Four nights of 8 hours; Friday's 8 drop out because of the vacation booking, though its day
    // row exists.
    EXPECT_EQ(zeilen[0].nzeit, 32);  // Monday to Thursday
    EXPECT_EQ(zeilen[0].nsatz, 25);
    EXPECT_EQ(zeilen[1].ctag, t("Samstags"));  // the band for all days, under the day's own text
    EXPECT_EQ(zeilen[1].ctime, t("22:00-06:00"));
    EXPECT_EQ(zeilen[1].nzeit, 8);

    // A model without surcharges counts nothing.
    db->exec(t("UPDATE arbeitszeit SET aze_luebstd = ? WHERE aze_nid = ?"), {false, m});
    // A new lookup object after the UPDATE, so the result cannot rest on a model read by the first
    // one.
    time::Modellabfrage ohne(*db);
    EXPECT_TRUE(time::ueberstundenZuschlagNeu(*db, ohne, kMontag, kMontag.addDays(6), p).empty());
}

TEST_P(Zuschlagslauf, ShiftHourLineOfAMonth) {
    const qint64 m = modell("Nacht", {{8, "22:00", "06:00", 8, "02:00-02:30"}});
    const qint64 p = person("Huber", m);
    // These keys carry the band number and the day kind: "von2_8" is band 2 for kind 8, matching
    // the 2 and the 8 in the call below.
    frame::saveglobsetting(t("von2_8"), t("00:00"), t("Zuschlag"));
    frame::saveglobsetting(t("bis2_8"), t("06:00"), t("Zuschlag"));
    frame::saveglobsetting(t("zuschlag2_8"), t("40"), t("Zuschlag"));
    time::Modellabfrage q(*db);
    const std::vector<time::Arbeitstag> tage = {{kMontag, t("22:00"), t("06:00")}, {kMontag.addDays(1), t("22:00"), t("06:00")}};
    const auto z = time::ueberstundenZuschlag(*db, q, 2, 6, p, 8, tage);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->text, t("Mo-Fr in der Zeit von 00:00-06:00 Uhr"));
    EXPECT_EQ(z->satz, t("Zuschlagssatz: 40 %"));
    // Two nights with 6 hours each after midnight make 12. The model's break 02:00-02:30 lies
    // inside the band both times, which gives 1 hour of break and 11 net.
    EXPECT_EQ(z->stunden, 12);
    EXPECT_EQ(z->pause, 1);
    EXPECT_EQ(z->netto, 11);
    // A band whose from equals its to writes no line.
    EXPECT_FALSE(time::ueberstundenZuschlag(*db, q, 3, 6, p, 8, tage).has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, Zuschlagslauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
