/*
 * Checks how zeitchecken divides elapsed time among the overlapping bookings of one day record.
 * Tests write steps with schritt, run zeitchecken in a session and read the rows back by id:
 * ist_nte is the distributed time, ist_nte2 the hours before distribution and ist_nteiler2 the
 * factor between them. Two global settings steer the run, zeit_parallel and para_menge; they
 * outlive a single call, so TearDown puts them back.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "frame/core/GlobalSettings.h"
#include "time/bookings/Parallelzeiten.h"

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;
using time::bookings::zeitchecken;

namespace {

const QDate kTag(2024, 6, 5);

class Parallelzeiten : public BuchungTenant {
protected:
    void SetUp() override {
        BuchungTenant::SetUp();
        werker = person("Huber", modell("Tag", {{8, "06:00", "18:00", 8}}));
        tag = arbeitstag(werker, kTag, "06:00", "18:00");
    }
    // The settings are reset before the base class tears the tenant down; left at "1" they could
    // change the shares in a later test.
    void TearDown() override {
        frame::saveglobsetting(t("zeit_parallel"), t("0"));
        frame::saveglobsetting(t("para_menge"), t("0"));
        BuchungTenant::TearDown();
    }
    // Writes a finished step (kind 2) on the shared day; the hours are passed separately and need
    // not match the two times.
    qint64 schritt(int vh, int vm, int bh, int bm, double stunden, QVariantMap mehr = {}) {
        return buchung(tag, werker, 2, um(kTag, vh, vm), um(kTag, bh, bm), stunden, std::move(mehr));
    }
    qint64 werker = 0, tag = 0;
};

struct Spanne {
    int vh, vm, bh, bm;
    double stunden;
};
// For a distributed booking nte is nte2 times teiler, rounded to two decimals, with teiler rounded
// to four. For one without a partner nte2 stays 0 and teiler 1.
struct Erwartet {
    double nte, nte2, teiler;
};
struct Fall {
    const char* name;
    std::vector<Spanne> buchungen;
    std::vector<Erwartet> erwartet;
};

// The factor is the length of the joint window over the sum of the net hours. Two steps 08-10 and
// 09-11 span 3 hours and hold 4, so 3 / 4 = 0.75 and each gets 1.5. With one minute of overlap it
// is 2 / 2.02 = 0.9901, while steps that only touch at 09:00 stay whole. The chain gives 4 / 5.5 =
// 0.7273.
TEST_P(Parallelzeiten, SharesOfConnectedOverlapsNeverExceedTheElapsedTime) {
    const std::vector<Fall> faelle = {
        {"zwei versetzt", {{8, 0, 10, 0, 2}, {9, 0, 11, 0, 2}}, {{1.5, 2, 0.75}, {1.5, 2, 0.75}}},
        {"eine in der anderen", {{8, 0, 12, 0, 4}, {9, 0, 10, 0, 1}}, {{3.2, 4, 0.8}, {0.8, 1, 0.8}}},
        {"nur beruehrt", {{8, 0, 9, 0, 1}, {9, 0, 10, 0, 1}}, {{1, 0, 1}, {1, 0, 1}}},
        {"eine Minute", {{8, 0, 9, 0, 1}, {8, 59, 10, 0, 1.02}}, {{0.99, 1, 0.9901}, {1.01, 1.02, 0.9901}}},
        // A chain: the first and the last do not meet, yet all three share one window 08-12.
        {"Kette", {{8, 0, 10, 0, 2}, {9, 0, 11, 0, 2}, {10, 30, 12, 0, 1.5}},
         {{1.45, 2, 0.7273}, {1.45, 2, 0.7273}, {1.09, 1.5, 0.7273}}},
        // Stored 0 hours: the net hours from the times, also without a partner.
        {"ohne Stunden", {{13, 0, 15, 30, 0}}, {{2.5, 0, 1}}},
    };
    for (const Fall& f : faelle) {
        // The cases share one day record, so leftover bookings would join the next case's windows.
        db->exec(t("DELETE FROM istzeit"));
        std::vector<qint64> ids;
        for (const Spanne& s : f.buchungen)
            ids.push_back(schritt(s.vh, s.vm, s.bh, s.bm, s.stunden));
        auto s = session();
        ASSERT_TRUE(zeitchecken(*s, tag, true).ergebnis) << f.name;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_DOUBLE_EQ(feld(ids[i], "ist_nte"), f.erwartet[i].nte) << f.name << " #" << i;
            EXPECT_DOUBLE_EQ(feld(ids[i], "ist_nte2"), f.erwartet[i].nte2) << f.name << " #" << i;
            EXPECT_DOUBLE_EQ(feld(ids[i], "ist_nteiler2"), f.erwartet[i].teiler) << f.name << " #" << i;
        }
        // A second run finds every share as it stored it.
        const auto zweiter = zeitchecken(*s, tag, true);
        // The second run must start from ist_nte2. Starting from the distributed 1.5 hours would
        // shrink them again to 1.13 and count a change.
        EXPECT_EQ(zweiter.geaendert, 0) << f.name;
        EXPECT_DOUBLE_EQ(feld(ids[0], "ist_nte2"), f.erwartet[0].nte2) << f.name;
    }
}

TEST_P(Parallelzeiten, ByQuantityAndSwitchedOff) {
    const qint64 a = insert("auftragdetail", "adt_nid", {{t("adt_nmenge"), 10}});
    const qint64 b = insert("auftragdetail", "adt_nid", {{t("adt_nmenge"), 30}});
    const qint64 x = schritt(8, 0, 10, 0, 2, {{t("ist_nadtid"), a}});
    const qint64 y = schritt(8, 0, 10, 0, 2, {{t("ist_nadtid"), b}});
    auto s = session();
    frame::saveglobsetting(t("zeit_parallel"), t("1"));
    // With zeit_parallel at "1" the run reports false and leaves both bookings at their full 2
    // hours, although they overlap completely.
    EXPECT_FALSE(zeitchecken(*s, tag, true).ergebnis);
    EXPECT_DOUBLE_EQ(feld(x, "ist_nte"), 2);
    frame::saveglobsetting(t("zeit_parallel"), t("0"));
    frame::saveglobsetting(t("para_menge"), t("1"));
    EXPECT_TRUE(zeitchecken(*s, tag, true).ergebnis);
    // By quantity the 2-hour window is split 10 to 30 over the positions: 10 / 40 * 2 = 0.5 and 30
    // / 40 * 2 = 1.5. The settings changed after the session was opened, so they are read on each
    // call.
    EXPECT_DOUBLE_EQ(feld(x, "ist_nte"), 0.5);
    EXPECT_DOUBLE_EQ(feld(y, "ist_nte"), 1.5);
    EXPECT_DOUBLE_EQ(feld(y, "ist_nteiler2"), 0.75);
    // A day id of 0 is refused with false.
    EXPECT_FALSE(zeitchecken(*s, 0, true).ergebnis);
}

TEST_P(Parallelzeiten, ABookingNoLongerParallelGetsItsUndistributedHoursBack) {
    const qint64 x = schritt(8, 0, 10, 0, 2);
    const qint64 y = schritt(9, 0, 11, 0, 2);
    auto s = session();
    zeitchecken(*s, tag, true);
    ASSERT_DOUBLE_EQ(feld(x, "ist_nte"), 1.5);
    // The partner is moved to the afternoon.
    db->exec(t("UPDATE istzeit SET ist_tbeginn = ?, ist_ddatum = ? WHERE ist_nid = ?"),
             {time::stempel(um(kTag, 13)), time::stempel(um(kTag, 15)), y});
    // The same session runs again and must see the times just changed directly in the table. x has
    // no partner any more, so its 2 hours come back from ist_nte2 and the factor returns to 1.
    zeitchecken(*s, tag, true);
    EXPECT_DOUBLE_EQ(feld(x, "ist_nte"), 2);
    EXPECT_DOUBLE_EQ(feld(x, "ist_nteiler2"), 1);
    EXPECT_DOUBLE_EQ(feld(y, "ist_nte"), 2);
}

TEST_P(Parallelzeiten, BreaksOfTheDayLeaveTheWindowAndOtherDaysAreUntouched) {
    const qint64 p = person("Berger", modell("Pause", {{8, "06:00", "18:00", 8}}));
    const qint64 d = arbeitstag(p, kTag, "06:00", "18:00");
    // The break lies in the window 08-11 and in both bookings, whose 1.5 hours are already net of
    // it. Without taking it off the window as well, the factor would be 3 / 3 = 1 and nothing
    // would be shared.
    db->exec(t("UPDATE arbeitszeitist SET azi_cpause1 = ? WHERE azi_nid = ?"), {t("09:30-10:00"), d});
    const qint64 x = buchung(d, p, 2, um(kTag, 8), um(kTag, 10), 1.5);
    const qint64 y = buchung(d, p, 2, um(kTag, 9), um(kTag, 11), 1.5);
    const qint64 fremd = schritt(8, 0, 10, 0, 2);
    const qint64 fremd2 = schritt(9, 0, 11, 0, 2);
    auto s = session();
    zeitchecken(*s, d, true);
    // Window 3.00 less the break 0.50 over the net hours 1.50 + 1.50.
    EXPECT_DOUBLE_EQ(feld(x, "ist_nteiler2"), 0.8333);
    EXPECT_DOUBLE_EQ(feld(x, "ist_nte"), 1.25);
    EXPECT_DOUBLE_EQ(feld(y, "ist_nte"), 1.25);
    // These two overlap at the same clock times but belong to another day record, which the run
    // was not given.
    EXPECT_DOUBLE_EQ(feld(fremd, "ist_nte"), 2);
    EXPECT_DOUBLE_EQ(feld(fremd2, "ist_nte"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Parallelzeiten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
