#include "tests/time/ZeitTenant.h"

#include "time/Loehne.h"
#include "time/Uebertraege.h"

using namespace mivo;
using mivo::test::t;
using mivo::test::ZeitTenant;

namespace {

class Lohnsaetze : public ZeitTenant {};

TEST_P(Lohnsaetze, OneRuleForDatedRates) {
    const qint64 p = insert("person", "per_nid", {{t("per_cname"), t("Huber")}, {t("per_nkalk"), 40}, {t("per_nstlohn"), 20}});
    insert("perlohn", "pel_nid",
           {{t("pel_nperid"), p}, {t("pel_dvon"), QDate(2024, 3, 1)}, {t("pel_dbis"), QDate(2024, 3, 31)}, {t("pel_nkalk"), 30},
            {t("pel_nstlohn"), 15}});
    insert("perlohn", "pel_nid",
           {{t("pel_nperid"), p}, {t("pel_dvon"), QDate(2024, 4, 10)}, {t("pel_dbis"), QDate(1, 1, 1)}, {t("pel_nkalk"), 99}});
    insert("perlohn", "pel_nid",
           {{t("pel_nperid"), p}, {t("pel_dvon"), QDate(1, 1, 1)}, {t("pel_dbis"), QDate(2023, 12, 31)}, {t("pel_nkalk"), 0}});
    EXPECT_EQ(time::lohnAm(*db, p, QDate(2024, 3, 31)).kalk, 30);   // the last day is inside
    EXPECT_EQ(time::lohnAm(*db, p, QDate(2024, 3, 1)).stlohn, 15);
    EXPECT_EQ(time::lohnAm(*db, p, QDate(2024, 4, 1)).kalk, 40);    // the person's current rate
    EXPECT_EQ(time::lohnAm(*db, p, QDate(2024, 5, 1)).kalk, 40);    // an empty to-date covers no day
    EXPECT_EQ(time::lohnAm(*db, p, QDate(2020, 5, 1)).kalk, 0);     // open from-date; a covering 0 wins
    EXPECT_NE(time::lohnAm(*db, p, QDate(2020, 5, 1)).zeitraum, 0);
}

TEST(Lohnzeitraeume, OverlapsAndReversedPeriodsAreRefused) {
    using Z = time::Lohnzeitraum;
    const Z maerz{1, QDate(2024, 3, 1), QDate(2024, 3, 31), 30, 15};
    const Z april{2, QDate(2024, 4, 1), QDate(2024, 4, 30), 31, 16};
    const Z offen{3, QDate(2024, 3, 15), QDate(), 0, 0};
    EXPECT_EQ(time::zeitraeumePruefen({maerz, april, offen}), QString());
    EXPECT_EQ(time::zeitraeumePruefen({maerz, Z{4, QDate(2024, 3, 31), QDate(2024, 4, 5), 1, 1}}), t("Zeiträume überschneiden sich"));
    EXPECT_EQ(time::zeitraeumePruefen({april, Z{5, QDate(), QDate(2024, 4, 1), 1, 1}}), t("Zeiträume überschneiden sich"));
    EXPECT_FALSE(time::zeitraeumePruefen({Z{6, QDate(2024, 5, 2), QDate(2024, 5, 1), 1, 1}}).isEmpty());
    EXPECT_FALSE(time::zahlAusText(t("zwölf")).has_value());
    EXPECT_EQ(*time::zahlAusText(t("12,5")), 12.5);
}

class Uebertraege : public ZeitTenant {};

TEST_P(Uebertraege, OvertimeBalanceFromTheLatestRecord) {
    const qint64 p = person("Huber", 0);
    insert("zeitübertrag", "ztu_nid",
           {{t("ztu_nperid"), p}, {t("ztu_njahr"), 2024}, {t("ztu_nmonat"), 1}, {t("ztu_nueber"), 5}, {t("ztu_ddatum"), QDate(2024, 1, 31)}});
    insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), p}, {t("ztu_njahr"), 2024}, {t("ztu_nmonat"), 2}, {t("ztu_nueber"), 7.5}});
    const auto tag = [&](const QDate& d, double ueber) {
        insert("arbeitszeitist", "azi_nid", {{t("azi_nperid"), p}, {t("azi_ddatum"), d}, {t("azi_nstueber"), ueber}});
    };
    tag(QDate(2024, 2, 28), 1);
    tag(QDate(2024, 3, 4), 1.25);
    tag(QDate(2024, 3, 5), -0.5);
    tag(QDate(2024, 3, 6), 2);
    EXPECT_EQ(time::ueberstd(*db, p, QDate(2024, 3, 5)), 8.25);  // February's record ends on the 29th
    EXPECT_EQ(time::ueberstd(*db, p, QDate(2024, 2, 28)), 6);
    EXPECT_EQ(time::ueberstd(*db, p, QDate(2023, 12, 1)), 0);
}

TEST_P(Uebertraege, TwoWorkstationsAddOneMonthOnce) {
    const qint64 p = person("Huber", 0);
    auto zweiter = connect();
    auto a = session();
    auto b = session(zweiter.get());
    const QString alias = t("zeitübertrag");
    for (auto* s : {a.get(), b.get()})
        s->openTable(alias, alias, db::OpenSpec::none());
    EXPECT_EQ(time::monatszeileAnlegen(*a, alias, p, 2024, 6), QString());
    EXPECT_EQ(time::monatszeileAnlegen(*a, alias, p, 2024, 6), t("Bereits vorhanden"));  // buffered already
    EXPECT_EQ(time::monatszeileAnlegen(*b, alias, p, 2024, 6), QString());
    EXPECT_EQ(time::uebertraegeSpeichern(*a), QString());
    EXPECT_EQ(time::uebertraegeSpeichern(*b), t("Bereits vorhanden"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ?"), {p}).toInt(), 1);
    auto c = session(zweiter.get());
    c->openTable(alias, alias, db::OpenSpec::none());
    EXPECT_EQ(time::monatszeileAnlegen(*c, alias, p, 2024, 6), t("Bereits vorhanden"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Lohnsaetze, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, Uebertraege, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
