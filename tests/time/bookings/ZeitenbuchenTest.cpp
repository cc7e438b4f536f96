/*
 * Checks that zeitenBuchen() turns the bookings of a day in istzeit2 into computed rows in
 * istzeit, and that a second run leaves the same result. The database test sets up a time model
 * with two surcharge bands, three originals and one hand-made booking, then books the day twice
 * and checks the rows after each run. Computed rows carry ist_lub and point back to their original
 * through ist_nistid2. The overlap of a span with a band is also tested on its own through
 * bandanteil(), without a database.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "frame/core/GlobalSettings.h"
#include "time/bookings/Zeitenbuchen.h"

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;
using time::bookings::zeitenBuchen;

namespace {

const QDate kTag(2024, 6, 5);

class Zeitenbuchen : public BuchungTenant {
protected:
    void TearDown() override {
        frame::saveglobsetting(t("zeitenbuchen_zeitenVerteilen"), t("0"));
        BuchungTenant::TearDown();
    }
    int zahl(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
};

TEST_P(Zeitenbuchen, OneCopyPerOriginalPlacedHoursAndABookingPerOverlappingBand) {
    const qint64 m = modell("Spaet", {{8, "14:00", "23:00", 8}});
    // Band limits are clock times written as hhmm numbers. An end below the start, as in 2200 to
    // 600, means that the band runs over midnight.
    insert("zuschlag", "zus_nid", {{t("zus_nazeid"), m}, {t("zus_nvon"), 2200}, {t("zus_nbis"), 600}, {t("zus_nlohid"), 5}});
    insert("zuschlag", "zus_nid", {{t("zus_nazeid"), m}, {t("zus_nvon"), 600}, {t("zus_nbis"), 1000}, {t("zus_nlohid"), 6}});
    const qint64 p = person("Huber", m);
    const qint64 tag = arbeitstag(p, kTag, "14:00", "23:00");
    frame::saveglobsetting(t("zeitenbuchen_zeitenVerteilen"), t("1"));
    // The last argument puts the three originals into istzeit2; without it, as for the hand-made
    // booking below, the row goes to istzeit.
    const qint64 kommen = buchung(tag, p, 7, {}, um(kTag, 14), 0, {}, "istzeit2");
    const qint64 ohneZeit = buchung(tag, p, 2, {}, {}, 3, {}, "istzeit2");
    const qint64 spaet = buchung(tag, p, 2, um(kTag, 20), um(kTag, 23), 3, {{t("ist_nadtid"), 44}}, "istzeit2");
    // A hand-made booking of the day is no computed one and stays.
    const qint64 hand = buchung(tag, p, 2, um(kTag, 17), um(kTag, 18), 1);
    auto s = session();
    // The second pass repeats the same checks: rows of the first run must be replaced, not
    // doubled.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        QString fehler;
        ASSERT_TRUE(zeitenBuchen(*s, p, tag, &fehler)) << fehler.toStdString();
        const QString berechnet = t("SELECT COUNT(*) FROM istzeit WHERE ist_naziid = ? AND ist_lub = ? AND row_deleted = ?");
        const QVariantList w = {tag, true, false};
        // Three copies plus one surcharge row for the night band make 4. The filter on row_deleted
        // leaves out rows that are merely marked as deleted.
        EXPECT_EQ(zahl(berechnet, w), 4) << "Lauf " << lauf;
        // ist_nlohid = 0 picks the plain copy. The late booking would otherwise count twice, since
        // its surcharge row points to the same original.
        for (qint64 o : {kommen, ohneZeit, spaet})
            EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nistid2 = ? AND ist_nlohid = 0 AND row_deleted = ?"), {o, false}), 1)
                << "Lauf " << lauf;
        // Hours without times: from the day's start 14:00 for 3 hours.
        const qint64 platziert =
            scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nistid2 = ? AND row_deleted = ?"), {ohneZeit, false}).toLongLong();
        EXPECT_EQ(zeitfeld(platziert, "ist_tbeginn"), um(kTag, 14));
        EXPECT_EQ(zeitfeld(platziert, "ist_ddatum"), um(kTag, 17));
        // The night band 22-06 overlaps 20-23 for one hour; the morning band overlaps nothing.
        const qint64 zuschlag =
            scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nlohid = 5 AND row_deleted = ?"), {false}).toLongLong();
        // A missing row would read as key 0, and the lookups below would then have no booking to
        // check.
        ASSERT_GT(zuschlag, 0);
        EXPECT_DOUBLE_EQ(feld(zuschlag, "ist_nte"), 1);
        // The surcharge starts where the band does, at 22:00, not at the booking's own start of
        // 20:00.
        EXPECT_EQ(zeitfeld(zuschlag, "ist_tbeginn"), um(kTag, 22));
        EXPECT_EQ(qint64(feld(zuschlag, "ist_nistid2")), spaet);
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nlohid = 6 AND row_deleted = ?"), {false}), 0);
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nid = ? AND row_deleted = ?"), {hand, false}), 1);
    }
    // Day 0 is refused, and the error text may be left out by passing nullptr.
    EXPECT_FALSE(zeitenBuchen(*s, p, 0, nullptr));
}

TEST(Bandanteil, NightBandOverMidnightAndNoOverlap) {
    using time::bookings::bandanteil;
    const QDateTime a(kTag, QTime(21, 0)), b(kTag.addDays(1), QTime(7, 0));
    // From 21:00 to 07:00 the band covers 22:00 to 06:00, which is 8 hours.
    EXPECT_DOUBLE_EQ(bandanteil(a, b, 2200, 600).stunden, 8);
    EXPECT_EQ(bandanteil(a, b, 2200, 600).von, QDateTime(kTag, QTime(22, 0)));
    EXPECT_DOUBLE_EQ(bandanteil(QDateTime(kTag, QTime(8, 0)), QDateTime(kTag, QTime(12, 0)), 2200, 600).stunden, 0);
    // The span starts after midnight, so the band that began the evening before has to count:
    // 05:00 to 06:00 gives 1 hour.
    EXPECT_DOUBLE_EQ(bandanteil(QDateTime(kTag, QTime(5, 0)), QDateTime(kTag, QTime(7, 0)), 2200, 600).stunden, 1);
}

// Runs the fixture's test once per database engine; the Bandanteil test is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Zeitenbuchen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
