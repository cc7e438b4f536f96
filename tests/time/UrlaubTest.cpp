#include "tests/time/ZeitTenant.h"

#include "time/Abwesenheit.h"

using namespace mivo;
using mivo::test::t;
using mivo::test::ZeitTenant;

namespace {

const QDate kMittwoch(2024, 6, 5);

class Checkurlaub : public ZeitTenant {};

TEST_P(Checkurlaub, AbsenceBeforeHolidayBeforeWeekend) {
    const qint64 p = person("Huber", 0);
    const qint64 krank = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Krankheit")}, {t("kos_ntyp"), 4}, {t("kos_ckz"), t("K")}});
    feiertag(QDate(2024, 6, 8), "Betriebsfest");  // a Saturday
    abwesenheit(p, QDate(2024, 6, 8), 9, 3);      // half a vacation day on it
    abwesenheit(p, kMittwoch, 10, 8, krank);
    time::Urlaubsabfrage q(*db);
    struct Fall {
        QDate tag;
        const char* utype2;
        int ntype;
        double urlaub, krank;
    };
    for (const Fall& f : {Fall{QDate(2024, 6, 8), "0,5", 9, 0.5, 0}, Fall{kMittwoch, "1", 10, 0, 1},
                          Fall{QDate(2024, 6, 9), "WE", 0, 0, 0}, Fall{kMittwoch.addDays(1), "XX", 0, 0, 0}}) {
        const time::Tageszustand z = q.tag(p, f.tag, 8, t("XX"));
        EXPECT_EQ(z.utype2, t(f.utype2)) << f.tag.toString().toStdString();
        EXPECT_EQ(z.ntype, f.ntype) << f.tag.toString().toStdString();
        EXPECT_EQ(z.urlaubstag, f.urlaub) << f.tag.toString().toStdString();
        EXPECT_EQ(z.kranktag, f.krank) << f.tag.toString().toStdString();
    }
    EXPECT_EQ(q.tag(p, kMittwoch).utype, t("Krankheit"));
    feiertag(kMittwoch.addDays(7), "Fronleichnam");
    time::Urlaubsabfrage frisch(*db);
    EXPECT_EQ(frisch.tag(p, kMittwoch.addDays(7)).utype2, t("FE"));
    EXPECT_EQ(frisch.tag(p, kMittwoch.addDays(7)).utype, t("Fronleichnam"));
}

TEST_P(Checkurlaub, PlannedVacationAloneAndThePreparedYear) {
    const qint64 p = person("Huber", 0);
    const qint64 aufgabe = insert("aufgaben", "auf_nid",
                                  {{t("auf_ntyp"), 2}, {t("auf_nuser"), p}, {t("auf_ddate"), kMittwoch}, {t("auf_nprio"), 2},
                                   {t("auf_tdateend"), time::stempel(QDateTime(kMittwoch.addDays(2), QTime(17, 0)))}});
    abwesenheit(p, kMittwoch.addDays(1), 9, 8);
    for (const bool vorrat : {false, true}) {
        time::Urlaubsabfrage q(*db);
        if (vorrat)
            q.vorrat({p}, QDate(2024, 1, 1), QDate(2024, 12, 31));
        const time::Tageszustand geplant = q.tag(p, kMittwoch);
        EXPECT_EQ(geplant.ntype, 113);  // priority 2: special leave
        EXPECT_EQ(geplant.aufgabenId, aufgabe);
        const time::Tageszustand gebucht = q.tag(p, kMittwoch.addDays(1));
        EXPECT_EQ(gebucht.ntype, 9);
        EXPECT_EQ(gebucht.aufgabenId, aufgabe);
        EXPECT_EQ(q.tag(p, kMittwoch.addDays(3)).aufgabenId, 0);
    }
    EXPECT_EQ(time::planurlaubAufgabe(*db, p, kMittwoch.addDays(2), false), aufgabe);
    EXPECT_EQ(time::planurlaubAufgabe(*db, p, kMittwoch.addDays(2), true), 0);
}

TEST_P(Checkurlaub, APlannedVacationLeavesItsWeekendAndHolidaysAsTheyAre) {
    const qint64 p = person("Huber", 0);
    // Friday 7 June to Tuesday 11 June 2024; Monday a holiday.
    const QDate freitag(2024, 6, 7);
    feiertag(freitag.addDays(3), "Betriebsfest");
    const qint64 aufgabe = insert("aufgaben", "auf_nid",
                                  {{t("auf_ntyp"), 2}, {t("auf_nuser"), p}, {t("auf_ddate"), freitag}, {t("auf_nprio"), 1},
                                   {t("auf_tdateend"), time::stempel(QDateTime(freitag.addDays(4), QTime(17, 0)))}});
    struct Fall {
        QDate tag;
        const char* utype2;
        int ntype;
    };
    for (const bool vorrat : {false, true}) {
        time::Urlaubsabfrage q(*db);
        if (vorrat)
            q.vorrat({p}, QDate(2024, 1, 1), QDate(2024, 12, 31));
        for (const Fall& f : {Fall{freitag, "1", 109}, Fall{freitag.addDays(1), "WE", 0}, Fall{freitag.addDays(2), "WE", 0},
                              Fall{freitag.addDays(3), "FE", 0}, Fall{freitag.addDays(4), "1", 109}}) {
            const time::Tageszustand z = q.tag(p, f.tag, 8, t("XX"));
            EXPECT_EQ(z.utype2, t(f.utype2)) << f.tag.toString().toStdString() << vorrat;
            EXPECT_EQ(z.ntype, f.ntype) << f.tag.toString().toStdString() << vorrat;
            // The task is still found on every day, to open or delete it from there.
            EXPECT_EQ(z.aufgabenId, aufgabe) << f.tag.toString().toStdString() << vorrat;
        }
    }
}

TEST(Urlaubstag, WholeOrHalfByTheModelHours) {
    EXPECT_EQ(time::urlaubstagAnteil(0, 8), 1.0);
    EXPECT_EQ(time::urlaubstagAnteil(4, 8), 0.5);
    EXPECT_EQ(time::urlaubstagAnteil(4.01, 8), 1.0);
    EXPECT_EQ(time::urlaubstagAnteil(4, 0), 0.5);  // 8 hours when the model gives none
}

INSTANTIATE_TEST_SUITE_P(Engines, Checkurlaub, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
