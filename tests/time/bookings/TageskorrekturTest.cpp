/*
 * Checks the day correction, which works on the booking copies in istzeit2 and then has each day
 * recomputed through the replaceable booking services. Tests build day records and copies with
 * arbeitstag and b2, call lauf with corrections on or off, and compare the report with the rows.
 * Corrections align the end of the last step, add a missing go and carry on steps of the previous
 * day record. The last test goes through the command, which first needs persons and a period.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "time/bookings/BuchungsDienste.h"
#include "time/bookings/Tageskorrektur.h"

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;
namespace B = mivo::time::bookings;

namespace {

const QDate kTag(2015, 3, 24);

class Tageskorrektur : public BuchungTenant {
protected:
    void SetUp() override {
        BuchungTenant::SetUp();
        // The recomputation is reached through these registered services, so they must be in place
        // before any run.
        B::registerBookingServices();
        werker = person("Huber", modell("Tag", {{8, "06:00", "18:00", 8}}));
    }
    void TearDown() override {
        // Puts the standard services back, since a test may have installed a replacement that
        // refers to its own local variables.
        B::registerBookingServices();
        BuchungTenant::TearDown();
    }
    // Writes to istzeit2, while the inherited feld and zeitfeld read istzeit; that is why wert and
    // zeit exist here.
    qint64 b2(qint64 tag, int art, const QDateTime& von, const QDateTime& bis, double h = 0, QVariantMap mehr = {}) {
        return buchung(tag, werker, art, von, bis, h, std::move(mehr), "istzeit2");
    }
    QVariant wert(qint64 id, const char* f) { return scalar(t("SELECT %1 FROM istzeit2 WHERE ist_nid = ?").arg(t(f)), {id}); }
    QDateTime zeit(qint64 id, const char* f) {
        const QVariant v = wert(id, f);
        // The value may arrive as a date-time or as text, depending on the engine. Text is cut to
        // the 19 characters up to the seconds, and the space becomes a T for Qt::ISODate.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime();
        return QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    }
    // Rows marked as deleted are left out; the literal for false comes from the connection because
    // the engines may write it differently.
    int anzahl(qint64 tag, int art) {
        return scalar(t("SELECT COUNT(*) FROM istzeit2 WHERE ist_naziid = ? AND ist_nart = ? AND row_deleted = %1").arg(db->falseLiteral()),
                      {tag, art})
            .toInt();
    }
    // Each run gets its own session, so a second run sees only what the first one stored.
    B::TageskorrekturBericht lauf(bool korrigieren, const QDate& von = kTag, const QDate& bis = kTag) {
        auto s = session();
        return B::tageKorrigieren(*s, {{{werker, t("Huber")}}, von, bis, korrigieren, kUser});
    }
    qint64 werker = 0;
};

// The day ends at 16:59. An end of 16:59:30 is in the same minute and stays, along with the stored
// 1 hour. 17:05 and 16:30 both move to 16:59, and the hours are computed anew: 07:00 to 16:59 is 9
// h 59 min, or 9.98. The stored 1 is deliberately wrong, so that a recalculation shows.
TEST_P(Tageskorrektur, LastStepsEndWithTheDayToTheMinute) {
    struct Fall {
        const char* name;
        QTime ende;
        bool geaendert;
    };
    for (const Fall& f : {Fall{"16:59:30 bleibt", QTime(16, 59, 30), false}, Fall{"17:05 gekürzt", QTime(17, 5), true},
                          Fall{"16:30 verlängert", QTime(16, 30), true}}) {
        db->exec(t("DELETE FROM istzeit2"));
        db->exec(t("DELETE FROM arbeitszeitist"));
        const qint64 tag = arbeitstag(werker, kTag, "07:00", "16:59");
        b2(tag, 8, {}, um(kTag, 16, 59));
        const qint64 schritt = b2(tag, 2, um(kTag, 7), QDateTime(kTag, f.ende), 1);
        const B::TageskorrekturBericht r = lauf(true);
        EXPECT_TRUE(r.fehler.isEmpty()) << f.name << r.fehler.join(t("; ")).toStdString();
        EXPECT_EQ(r.endeKorrigiert, f.geaendert ? 1 : 0) << f.name;
        EXPECT_EQ(zeit(schritt, "ist_ddatum"), f.geaendert ? um(kTag, 16, 59) : QDateTime(kTag, f.ende)) << f.name;
        EXPECT_DOUBLE_EQ(wert(schritt, "ist_nte").toDouble(), f.geaendert ? 9.98 : 1.0) << f.name;
        EXPECT_EQ(wert(schritt, "ist_nart").toInt(), 2) << f.name;
    }
}

// In a running step ist_ddatum holds the start, 09:00. Treating it as a last end to be extended to
// 16:59 would destroy that start.
TEST_P(Tageskorrektur, ARunningStepKeepsItsKindAndTime) {
    const qint64 tag = arbeitstag(werker, kTag, "07:00", "16:59");
    b2(tag, 8, {}, um(kTag, 16, 59));
    const qint64 laufend = b2(tag, 1, {}, um(kTag, 9));
    lauf(true);
    EXPECT_EQ(wert(laufend, "ist_nart").toInt(), 1);
    EXPECT_EQ(zeit(laufend, "ist_ddatum"), um(kTag, 9));
}

// The day begins at 07:00 but its first step at 08:00. The gap is filled from the latest earlier
// day record: orders 42 and 43 both ended last, at 16:00, so each is continued for 1 hour, while
// 41 ended at 12:00 and is not. The missing go is added at 16:00.
TEST_P(Tageskorrektur, MissingGoAndContinuationAreAddedOnceAcrossRuns) {
    // The previous day record lies three days back; its two latest-ending steps share the end.
    const qint64 vorher = arbeitstag(werker, kTag.addDays(-3), "07:00", "16:00");
    b2(vorher, 2, um(kTag.addDays(-3), 7), um(kTag.addDays(-3), 12), 5, {{t("ist_naufid"), 41}});
    b2(vorher, 2, um(kTag.addDays(-3), 12), um(kTag.addDays(-3), 16), 4, {{t("ist_naufid"), 42}, {t("ist_nadtid"), 420}});
    b2(vorher, 2, um(kTag.addDays(-3), 13), um(kTag.addDays(-3), 16), 3, {{t("ist_naufid"), 43}});
    const qint64 tag = arbeitstag(werker, kTag, "07:00", "16:00");
    b2(tag, 2, um(kTag, 8), um(kTag, 16), 8, {{t("ist_naufid"), 50}});

    const B::TageskorrekturBericht erster = lauf(true);
    EXPECT_EQ(erster.gehenErgaenzt, 1);
    EXPECT_EQ(erster.fortgesetzt, 2);
    EXPECT_EQ(anzahl(tag, 8), 1);
    const qint64 gehen = scalar(t("SELECT ist_nid FROM istzeit2 WHERE ist_naziid = ? AND ist_nart = 8"), {tag}).toLongLong();
    EXPECT_EQ(zeit(gehen, "ist_ddatum"), um(kTag, 16));
    EXPECT_EQ(zeit(gehen, "ist_tend"), um(kTag, 16));
    EXPECT_EQ(wert(gehen, "ist_nuserid").toInt(), kUser);
    QSqlQuery q = db->exec(t("SELECT ist_naufid, ist_nadtid, ist_nte FROM istzeit2 WHERE ist_naziid = ? AND ist_naufid IN (42, 43) "
                             "ORDER BY ist_naufid"),
                           {tag});
    QStringList kopien;
    while (q.next())
        kopien << t("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble());
    // Order, position and hours: the position 420 travels with the copy, and a step without one
    // gives 0.
    EXPECT_EQ(kopien, (QStringList{t("42/420/1"), t("43/0/1")}));

    const B::TageskorrekturBericht zweiter = lauf(true);
    EXPECT_EQ(zweiter.gehenErgaenzt, 0);
    EXPECT_EQ(zweiter.fortgesetzt, 0);
    EXPECT_EQ(anzahl(tag, 8), 1);
    // The step of order 50 and the two continuations; a second set would make five.
    EXPECT_EQ(anzahl(tag, 2), 3);
}

TEST_P(Tageskorrektur, AFirstStepAtTheDaysStartNeedsNoContinuation) {
    const qint64 vorher = arbeitstag(werker, kTag.addDays(-1), "07:00", "16:00");
    b2(vorher, 2, um(kTag.addDays(-1), 7), um(kTag.addDays(-1), 16), 9, {{t("ist_naufid"), 41}});
    const qint64 tag = arbeitstag(werker, kTag, "07:00", "16:00");
    b2(tag, 8, {}, um(kTag, 16));
    // Starts 40 seconds after the day, which still counts as the same minute, so there is no gap
    // although the day before offers a step to continue.
    b2(tag, 2, um(kTag, 7, 0, 40), um(kTag, 16), 9);
    EXPECT_EQ(lauf(true).fortgesetzt, 0);
    EXPECT_EQ(anzahl(tag, 2), 1);
}

TEST_P(Tageskorrektur, WithoutCorrectionsNothingChangesYetEveryDayIsRecomputed) {
    const qint64 montag = arbeitstag(werker, kTag, "07:00", "16:00");
    const qint64 schritt = b2(montag, 2, um(kTag, 8), um(kTag, 17), 9);
    const qint64 dienstag = arbeitstag(werker, kTag.addDays(1), "07:00", "16:00");
    b2(dienstag, 2, um(kTag.addDays(1), 7), um(kTag.addDays(1), 16), 9);
    const int vorher = scalar(t("SELECT COUNT(*) FROM istzeit2")).toInt();
    // The first day would qualify for corrections, with an end after 16:00, a gap at 07:00 and no
    // go, yet with the switch off its copies stay as they are. The period spans four dates, but
    // only the two with a day record count.
    const B::TageskorrekturBericht r = lauf(false, kTag.addDays(-1), kTag.addDays(2));
    EXPECT_EQ(r.tage, 2);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit2")).toInt(), vorher);
    EXPECT_EQ(zeit(schritt, "ist_ddatum"), um(kTag, 17));
    // The recomputation's copies of each day's bookings.
    for (const qint64 tag : {montag, dienstag})
        EXPECT_GE(scalar(t("SELECT COUNT(*) FROM istzeit WHERE ist_naziid = ? AND ist_lub = %1").arg(db->trueLiteral()), {tag}).toInt(), 1)
            << tag;
}

TEST_P(Tageskorrektur, AFailingRecomputationIsReportedAndTheRunGoesOn) {
    arbeitstag(werker, kTag, "07:00", "16:00");
    arbeitstag(werker, kTag.addDays(1), "07:00", "16:00");
    // Copies the registered set and replaces just one function, so the others keep working.
    B::BuchungsDienste d = B::buchungsDienste();
    std::vector<qint64> tage;
    d.zeitenBuchen = [&](db::DataSession&, qint64, qint64 tagId, QString* fehler) {
        tage.push_back(tagId);
        *fehler = t("gesperrt");
        return false;
    };
    // From here until TearDown the replacement is active; it captures tage by reference.
    B::setBuchungsDienste(d);
    const B::TageskorrekturBericht r = lauf(false, kTag, kTag.addDays(1));
    EXPECT_EQ(tage.size(), 2u);
    // Each failure is listed with person, date and the service's own text, and the first one does
    // not end the run.
    EXPECT_EQ(r.fehler, (QStringList{t("Huber, 24.03.2015: gesperrt"), t("Huber, 25.03.2015: gesperrt")}));
}

TEST_P(Tageskorrektur, CommandStopsWithoutPersonOrPeriodAndEndsWithItsMessage) {
    arbeitstag(werker, kTag, "07:00", "16:00");
    auto s = session();
    // Without persons the command stops with a message; the period is asked for only afterwards.
    EXPECT_FALSE(B::ueberstundenBerechnen(*s, {}, kUser, [](const QDate&) { return std::pair{kTag, kTag}; }));
    EXPECT_EQ(messages.shownTexts().last(), t("Es muss mindestens ein Mitarbeiter angehakt werden!"));
    EXPECT_FALSE(B::ueberstundenBerechnen(*s, {{werker, t("Huber")}}, kUser, [](const QDate&) { return std::nullopt; }));
    // Cancelling the period leaves the copies untouched, so no go was added for the day.
    EXPECT_EQ(anzahl(0, 8) + scalar(t("SELECT COUNT(*) FROM istzeit2")).toInt(), 0);
    // Yes turns the corrections on: the day has no go, and the single row of kind 8 counted at the
    // end is the one the run added.
    messages.answerMessage(frame::ResultYes);
    QDate gefragt;
    EXPECT_TRUE(B::ueberstundenBerechnen(*s, {{werker, t("Huber")}}, kUser, [&](const QDate& heute) {
        gefragt = heute;
        return std::pair{kTag, kTag};
    }));
    // The period callback receives today's date as its starting point, while the run uses the
    // period it returns.
    EXPECT_EQ(gefragt, QDate::currentDate());
    EXPECT_EQ(messages.shownTexts().last(), t("Berechnung abgeschlossen!"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit2 WHERE ist_nart = 8")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Tageskorrektur, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
