#include "tests/time/ZeitTenant.h"

#include "platform/db/Cursor.h"
#include "time/day/Arbeitstag.h"

using namespace mivo;
using mivo::test::t;

namespace {

const QDate kMittwoch(2024, 6, 5);

// The tenant with the day form's further tables; answers are given per test.
class Tag : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"istzeit2", "timeprogress", "tagplan", "sbs", "fehlerprotokoll"});
        modellId = modell("Tag", {{8, "08:00", "16:30", 8}, {9, "08:00", "16:30", 8}});
        personId = person("Huber", modellId);
    }
    zeit::tag::Speicherfragen fragen(bool antwort = true) {
        zeit::tag::Speicherfragen f;
        f.tagAnlegen = f.feiertagGearbeitet = f.begonneneBeenden = f.schichtFuerWoche = [antwort] { return antwort; };
        f.hinweis = [this](const QString& s) { hinweise << s; };
        return f;
    }
    qint64 buchung(const char* tabelle, qint64 tag, int art, const QDateTime& ende, double stunden = 0, qint64 kostid2 = 0) {
        return insert(tabelle, "ist_nid",
                      {{t("ist_naziid"), tag}, {t("ist_nperid"), personId}, {t("ist_nart"), art}, {t("ist_ddatum"), zeit::stempel(ende)},
                       {t("ist_tbeginn"), zeit::stempel(ende.addSecs(-3600))}, {t("ist_nte"), stunden}, {t("ist_nkosid2"), kostid2}});
    }
    int anzahl(const char* tabelle, qint64 tag, int art) {
        return scalar(t("SELECT COUNT(*) FROM \"%1\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = ? AND \"row_deleted\" = %2")
                          .arg(t(tabelle), db->falseLiteral()),
                      {tag, art})
            .toInt();
    }
    qint64 modellId = 0, personId = 0;
    QStringList hinweise;
};

TEST_P(Tag, OpeningFindsTheStoredDayOrBuildsOneFromTheModel) {
    const qint64 vorhanden = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    db::DataSession s(*db);
    zeit::tag::Arbeitstag tag(s, {});
    tag.neuTag(kMittwoch, personId);
    EXPECT_EQ(tag.id(), vorhanden);
    EXPECT_EQ(tag.soll(), 8);
    EXPECT_FALSE(s.hasPendingChanges());

    feiertag(kMittwoch.addDays(1));
    tag.neuTag(kMittwoch.addDays(1), personId);
    EXPECT_NE(tag.id(), vorhanden);
    EXPECT_EQ(tag.soll(), 0);
    EXPECT_EQ(tag.tag().value(t("azi_cvon")).toString(), t("08:00"));
    EXPECT_DOUBLE_EQ(tag.tag().value(t("azi_npause")).toDouble(), 0.5);
    EXPECT_TRUE(tag.istNeu());
}

TEST_P(Tag, DeclinedNewDayOrHolidayWritesNothing) {
    feiertag(kMittwoch);
    {
        db::DataSession s(*db);
        zeit::tag::Arbeitstag tag(s, {});
        tag.neuTag(kMittwoch.addDays(1), personId);
        EXPECT_EQ(tag.speichern(fragen(false), true).stand, zeit::tag::Speicherstand::Abgebrochen);
        EXPECT_FALSE(s.hasPendingChanges());
    }
    // A booked holiday answered No: neither the day nor its bookings were written.
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(8, 0)));
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(9, 0)));
    db::DataSession s(*db);
    zeit::tag::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    tag.tag().setValue(t("azi_cbis"), t("12:00"));
    EXPECT_FALSE(tag.speichern(fragen(false), false));
    EXPECT_EQ(scalar(t("SELECT \"azi_cbis\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {id}).toString(), t("16:30"));
    EXPECT_EQ(anzahl("istzeit", id, 7), 2);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 1);
}

TEST_P(Tag, SaveKeepsOneComeAndOneGoAtTheDaysTimes) {
    struct Fall {
        const char* bis;
        int kommen, gehen;
    };
    for (const Fall& f : {Fall{"16:30", 1, 1}, Fall{"", 1, 0}}) {
        const QDate d = kMittwoch.addDays(f.gehen ? 0 : -7);
        const qint64 id = arbeitstag(personId, d, "08:00", f.bis, 0.5);
        buchung("istzeit", id, 7, QDateTime(d, QTime(8, 0)));
        buchung("istzeit", id, 7, QDateTime(d, QTime(7, 0)));
        buchung("istzeit", id, 2, QDateTime(d, QTime(12, 0)), 4);
        db::DataSession s(*db);
        zeit::tag::Arbeitstag tag(s, {});
        ASSERT_TRUE(tag.oeffnen(id));
        ASSERT_TRUE(tag.speichern(fragen(), false)) << f.bis;
        EXPECT_EQ(anzahl("istzeit", id, 7), f.kommen) << f.bis;
        EXPECT_EQ(anzahl("istzeit", id, 8), f.gehen) << f.bis;
        EXPECT_EQ(scalar(t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = 7 AND \"row_deleted\" = %1")
                             .arg(db->falseLiteral()),
                         {id})
                      .toDateTime(),
                  QDateTime(d, QTime(8, 0)));
        // The finished step got its day-plan entry.
        EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"tagplan\" WHERE \"tag_nid\" IN (SELECT \"ist_ntagid\" FROM \"istzeit\" WHERE "
                           "\"ist_naziid\" = ? AND \"ist_nart\" = 2)"),
                         {id})
                      .toInt(),
                  1);
        EXPECT_TRUE(hinweise.contains(t("Es fehlt die Kostenstelle")));
    }
}

TEST_P(Tag, AbsenceOnlyDayHasNoComeOrGoInEitherTable) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    buchung("istzeit", id, 9, QDateTime(kMittwoch, QTime(16, 0)), 8);
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(8, 0)));
    buchung("istzeit2", id, 8, QDateTime(kMittwoch, QTime(16, 0)));
    db::DataSession s(*db);
    zeit::tag::Arbeitstag tag(s, {true, false});
    ASSERT_TRUE(tag.oeffnen(id));
    ASSERT_TRUE(tag.speichern(fragen(), false));
    for (const char* tabelle : {"istzeit", "istzeit2"})
        for (int art : {7, 8})
            EXPECT_EQ(anzahl(tabelle, id, art), 0) << tabelle << " " << art;
}

TEST_P(Tag, RunningStepsEndedOnlyWhenAnsweredYes) {
    for (const bool antwort : {false, true}) {
        const QDate d = kMittwoch.addDays(antwort ? 1 : 0);
        const qint64 id = arbeitstag(personId, d, "08:00", "16:30", 0.5);
        const qint64 laufend = buchung("istzeit", id, 1, QDateTime(d, QTime(10, 0)));
        db::DataSession s(*db);
        zeit::tag::Arbeitstag tag(s, {true, false});
        ASSERT_TRUE(tag.oeffnen(id));
        ASSERT_TRUE(tag.speichern(fragen(antwort), false));
        EXPECT_EQ(scalar(t("SELECT \"ist_nart\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {laufend}).toInt(), antwort ? 2 : 1);
        if (!antwort) {
            // Newer mode: a running step's moment is its begin; its copy is in the originals.
            EXPECT_EQ(scalar(t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {laufend}).toDateTime(),
                      QDateTime(d, QTime(9, 0)));
            EXPECT_EQ(anzahl("istzeit2", id, 1), 1);
        }
    }
}

TEST_P(Tag, ShiftForTheWeekOrForTheDay) {
    const qint64 woche = modell("Woche", {{8, "06:00", "14:00", 8}});
    const qint64 neu = modell("Neu", {{8, "14:00", "22:00", 8}});
    int jahr = 0;
    const int kw = kMittwoch.weekNumber(&jahr);
    schicht(personId, woche, kw, jahr);
    schicht(personId, woche, kw, jahr, kMittwoch.addDays(1));
    const QString tagzeilen = t("SELECT COUNT(*) FROM \"schicht\" WHERE \"sch_nperid\" = ? AND \"sch_dtag\" > ? AND \"row_deleted\" = %1")
                                  .arg(db->falseLiteral());
    const QString wochenmodell =
        t("SELECT \"sch_nazeid\" FROM \"schicht\" WHERE \"sch_nperid\" = ? AND \"sch_dtag\" < ? AND \"row_deleted\" = %1").arg(db->falseLiteral());
    const QVariantList p{personId, QDate(1900, 1, 1)};
    {
        const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
        db::DataSession s(*db);
        zeit::tag::Arbeitstag tag(s, {});
        ASSERT_TRUE(tag.oeffnen(id));
        EXPECT_EQ(tag.schichtModell(), woche);
        tag.schichtWaehlen(neu);
        ASSERT_TRUE(tag.speichern(fragen(false), false));
        EXPECT_EQ(scalar(tagzeilen, p).toInt(), 2);
        EXPECT_EQ(scalar(wochenmodell, p).toLongLong(), woche);
    }
    const qint64 id = arbeitstag(personId, kMittwoch.addDays(2), "08:00", "16:30", 0.5);
    db::DataSession s(*db);
    zeit::tag::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    tag.schichtWaehlen(neu);
    ASSERT_TRUE(tag.speichern(fragen(true), false));
    EXPECT_EQ(scalar(tagzeilen, p).toInt(), 0);
    EXPECT_EQ(scalar(wochenmodell, p).toLongLong(), neu);
}

TEST_P(Tag, DayTimesFollowTheStampsAsTheyStoodBeforeTheSave) {
    frame::saveglobsetting(t("Arbeitszeitist anpassen"), t("1"));
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(0, 0)));
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(7, 12)));
    buchung("istzeit", id, 8, QDateTime(kMittwoch, QTime(17, 5)));
    buchung("istzeit", id, 2, QDateTime(kMittwoch, QTime(12, 0)), 4);
    db::DataSession s(*db);
    zeit::tag::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    ASSERT_TRUE(tag.speichern(fragen(), false));
    EXPECT_EQ(tag.tag().value(t("azi_cvon")).toString(), t("07:12"));
    EXPECT_EQ(tag.tag().value(t("azi_cbis")).toString(), t("17:05"));
    frame::saveglobsetting(t("Arbeitszeitist anpassen"), t("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Tag, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
