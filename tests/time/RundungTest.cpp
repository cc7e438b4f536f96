#include "tests/time/ZeitTenant.h"

#include "time/Rundung.h"

using namespace mivo;
using mivo::test::t;
using mivo::test::ZeitTenant;

namespace {

QDateTime um(int h, int m) { return QDateTime(QDate(2024, 6, 5), QTime(h, m)); }

TEST(Rundzeit, ToleranceAndInterval) {
    time::Rundungsregeln r;
    r.spaet1 = r.spaet2 = 3;
    r.intervall1 = r.intervall2 = 15;
    struct Fall {
        QDateTime zeit;
        bool ende;
        QDateTime erwartet;
    };
    for (const Fall& f : {Fall{um(7, 2), false, um(7, 0)}, Fall{um(7, 4), false, um(7, 15)}, Fall{um(7, 0), false, um(7, 0)},
                          Fall{um(16, 13), true, um(16, 15)}, Fall{um(16, 11), true, um(16, 0)},
                          Fall{um(23, 58), true, QDateTime(QDate(2024, 6, 6), QTime(0, 0))}})
        EXPECT_EQ(time::rundzeit(f.zeit, f.ende, r), f.erwartet) << f.zeit.toString().toStdString();
    // Within the tolerance nothing is rounded when the firm says so.
    r.beiToleranz = true;
    EXPECT_EQ(time::rundzeit(um(7, 2), false, r), um(7, 2));
    EXPECT_EQ(time::rundzeit(um(7, 4), false, r), um(7, 15));
}

TEST(Rundzeit, ExceptionWindowsFirstAndGenerallyOff) {
    time::Rundungsregeln r;
    r.spaet1 = 3;
    r.ausnahmen[1] = {t("06:30"), t("07:10"), t("07:00")};
    EXPECT_EQ(time::rundzeit(um(6, 40), false, r), um(7, 0));
    EXPECT_EQ(time::rundzeit(um(7, 20), false, r), um(7, 30));
    r.generell = true;
    EXPECT_EQ(time::rundzeit(um(7, 20), false, r), um(7, 20));
    EXPECT_EQ(time::rundzeit(um(6, 50), false, r), um(7, 0));
    EXPECT_TRUE(time::zeitenWerdenGerundet(r));
    r.ausnahmen[1] = {};  // "00:00" to "00:00" is off
    EXPECT_FALSE(time::zeitenWerdenGerundet(r));
}

TEST(Rundzeit, ExceptionBoxesCorrectThemselves) {
    EXPECT_EQ(time::zeitKorrigieren(t("25:30")), t("00:30"));
    EXPECT_EQ(time::zeitKorrigieren(t("07:75")), t("07:00"));
    EXPECT_EQ(time::zeitKorrigieren(t("07:45")), t("07:45"));
}

class Rundungsregeln : public ZeitTenant {};

TEST_P(Rundungsregeln, DefaultsAndTheTwentyKeys) {
    const time::Rundungsregeln leer = time::Rundungsregeln::lesen();
    EXPECT_EQ(leer.spaet1, 0);
    EXPECT_EQ(leer.intervall2, 15);
    EXPECT_EQ(leer.ausnahmen[4].buchen, t("00:00"));
    EXPECT_FALSE(leer.generell);
    time::Rundungsregeln r = leer;
    r.spaet1 = 3;
    r.intervall2 = 30;
    r.ausnahmen[0] = {t("06:30"), t("07:10"), t("07:00")};
    r.generell = true;
    ASSERT_TRUE(r.speichern());
    const time::Rundungsregeln wieder = time::Rundungsregeln::lesen();
    EXPECT_EQ(wieder.spaet1, 3);
    EXPECT_EQ(wieder.intervall2, 30);
    EXPECT_EQ(wieder.ausnahmen[0].bis, t("07:10"));
    EXPECT_TRUE(wieder.generell);
    EXPECT_EQ(time::rundzeit(um(6, 45), false), um(7, 0));
}

INSTANTIATE_TEST_SUITE_P(Engines, Rundungsregeln, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
