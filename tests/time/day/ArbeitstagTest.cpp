/*
 * Runs the working day object against a test tenant: a day is opened or built, changed, saved, and
 * the rows the save left are read back by SQL. Fixture helpers insert the rows beforehand and
 * count bookings afterwards. The yes/no questions and the hint sink are passed in with the save,
 * so a test decides the answers. The day object works through a data session, which must be
 * created first and outlive it. Each test runs once per database engine.
 */
#include "tests/time/ZeitTenant.h"

#include "platform/db/Cursor.h"
#include "time/day/Arbeitstag.h"
#include "time/day/Terminalbuchung.h"

using namespace mivo;
using mivo::test::t;

namespace {

// 5 June 2024, a Wednesday in the middle of a month. Tests that need several days add offsets to
// it, so that each case gets a day row of its own.
const QDate kMittwoch(2024, 6, 5);

// The tenant with the day form's further tables; answers are given per test.
class Tag : public test::ZeitTenant {
protected:
    // The base set-up comes first because it provides the database used by the next calls. The
    // model is stored before the person, since the person row takes the model's id.
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"istzeit2", "timeprogress", "tagplan", "sbs", "fehlerprotokoll"});
        modellId = modell("Tag", {{8, "08:00", "16:30", 8}, {9, "08:00", "16:30", 8}});
        personId = person("Huber", modellId);
    }
    // All four questions give the same answer, so a test cannot say yes to one and no to another
    // without setting the members itself. The hint callback keeps a pointer to the fixture and
    // appends to its list, so the returned object must not be used after the test.
    time::day::Speicherfragen fragen(bool antwort = true) {
        time::day::Speicherfragen f;
        f.tagAnlegen = f.feiertagGearbeitet = f.begonneneBeenden = f.schichtFuerWoche = [antwort] { return antwort; };
        f.hinweis = [this](const QString& s) { hinweise << s; };
        return f;
    }
    // The begin is derived as one hour before the given moment: a booking at 10:00 begins at
    // 09:00. A test that needs a booking without a begin has to insert the row itself. The return
    // value is the new row's key.
    qint64 buchung(const char* tabelle, qint64 tag, int art, const QDateTime& ende, double stunden = 0, qint64 kostid2 = 0) {
        return insert(tabelle, "ist_nid",
                      {{t("ist_naziid"), tag}, {t("ist_nperid"), personId}, {t("ist_nart"), art}, {t("ist_ddatum"), time::stempel(ende)},
                       {t("ist_tbeginn"), time::stempel(ende.addSecs(-3600))}, {t("ist_nte"), stunden}, {t("ist_nkosid2"), kostid2}});
    }
    // Counts live rows only. Rows the save has marked deleted stay in the table and would
    // otherwise be counted. The table name and the false literal are put into the text because an
    // identifier cannot be bound and the literal depends on the engine.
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
    // The day is stored before the session opens, so the object has to find it by person and date
    // rather than build a second one.
    const qint64 vorhanden = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    db::DataSession s(*db);
    time::day::Arbeitstag tag(s, {});
    tag.neuTag(kMittwoch, personId);
    EXPECT_EQ(tag.id(), vorhanden);
    EXPECT_EQ(tag.soll(), 8);
    // Opening a stored day must stay free of side effects: nothing may be waiting to be written
    // before the user changes something.
    EXPECT_FALSE(s.hasPendingChanges());

    // The holiday is entered before the day is built, as the target is worked out at that moment.
    // Times and break still come from the model: 08:00 to 16:30 is 8.5 hours, less 8 model hours
    // gives the 0.5 break, while the target drops to 0.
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
        // The inner block ends the first day and its session before the second pair is created, so
        // nothing is carried over between the two halves.
        db::DataSession s(*db);
        time::day::Arbeitstag tag(s, {});
        tag.neuTag(kMittwoch.addDays(1), personId);
        // The result offers more than success or failure: its stand separates a user's refusal
        // from other outcomes, while the later checks use the result directly as a truth value.
        EXPECT_EQ(tag.speichern(fragen(false), true).stand, time::day::Speicherstand::Abgebrochen);
        EXPECT_FALSE(s.hasPendingChanges());
    }
    // A booked holiday answered No: neither the day nor its bookings were written.
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // Two come bookings are a deliberate trace. A completed save reduces them to one, so finding
    // both afterwards shows that the refusal came before the bookings were touched.
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(8, 0)));
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(9, 0)));
    db::DataSession s(*db);
    time::day::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    // This changes only the copy held by the day object. The stored end must still read 16:30 once
    // the save has been refused.
    tag.tag().setValue(t("azi_cbis"), t("12:00"));
    EXPECT_FALSE(tag.speichern(fragen(false), false));
    EXPECT_EQ(scalar(t("SELECT \"azi_cbis\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {id}).toString(), t("16:30"));
    EXPECT_EQ(anzahl("istzeit", id, 7), 2);
    // One row covers both halves: the declined new day for Thursday added none, and the holiday's
    // day was neither doubled nor removed.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 1);
}

TEST_P(Tag, SaveKeepsOneComeAndOneGoAtTheDaysTimes) {
    struct Fall {
        const char* bis;
        int kommen, gehen;
    };
    // The day with an end lies on the Wednesday itself, the open one a week earlier. An empty end
    // means the person is still there, so one come and no go are expected.
    for (const Fall& f : {Fall{"16:30", 1, 1}, Fall{"", 1, 0}}) {
        const QDate d = kMittwoch.addDays(f.gehen ? 0 : -7);
        const qint64 id = arbeitstag(personId, d, "08:00", f.bis, 0.5);
        // The surplus come at 07:00 is earlier than the day's start. The one that survives must be
        // at 08:00, which shows that the day's own time decides here and not the earliest stamp.
        buchung("istzeit", id, 7, QDateTime(d, QTime(8, 0)));
        buchung("istzeit", id, 7, QDateTime(d, QTime(7, 0)));
        // A finished step without a cost centre (the last argument stays 0). It calls forth the
        // hint checked below, and the hint does not stop the save.
        buchung("istzeit", id, 2, QDateTime(d, QTime(12, 0)), 4);
        db::DataSession s(*db);
        time::day::Arbeitstag tag(s, {});
        ASSERT_TRUE(tag.oeffnen(id));
        ASSERT_TRUE(tag.speichern(fragen(), false)) << f.bis;
        EXPECT_EQ(anzahl("istzeit", id, 7), f.kommen) << f.bis;
        EXPECT_EQ(anzahl("istzeit", id, 8), f.gehen) << f.bis;
        // The subquery-free form works only because exactly one live come row is left; the count
        // above has to hold first.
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

// A new day from a night model: come on its date, go on the next one, in both tables; the
// change history names the same two moments.
TEST_P(Tag, NewNightDayStoresItsGoOnTheNextDate) {
    // 21:30 to 05:45 is 8.25 hours; with 7.75 model hours that leaves a break of 0.5. The end is
    // earlier on the clock than the start, which is what puts the go on the following date.
    const qint64 nacht = modell("Nacht", {{8, "21:30", "05:45", 7.75}, {9, "21:30", "05:45", 7.75}});
    const qint64 werker = person("Nachtwache", nacht);
    // The next date is an ordinary one, then the first of a month (31 May to 1 June), then the
    // first of a year (31 December 2024 to 1 January 2025).
    const QDate faelle[] = {kMittwoch, QDate(2024, 5, 31), QDate(2024, 12, 31)};
    for (const QDate& d : faelle) {
        db::DataSession s(*db);
        // The first flag is set in each test of this file that looks into istzeit2; the days
        // opened with an empty mode are checked in istzeit alone.
        time::day::Arbeitstag tag(s, {true, false});
        tag.neuTag(d, werker);
        ASSERT_TRUE(tag.speichern(fragen(), false)) << d.toString().toStdString();
        // The id is taken after the save, when the new day has its stored row, and all checks
        // below look rows up by it.
        const qint64 id = tag.id();
        for (const char* tabelle : {"istzeit", "istzeit2"}) {
            // One statement serves both kinds: 7 is the come and 8 the go. The deleted filter
            // matters, since a replaced stamp would otherwise be a second match.
            const QString moment = t("SELECT \"ist_ddatum\" FROM \"%1\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = ? AND \"row_deleted\" = %2")
                                       .arg(t(tabelle), db->falseLiteral());
            EXPECT_EQ(scalar(moment, {id, 7}).toDateTime(), QDateTime(d, QTime(21, 30))) << tabelle << d.toString().toStdString();
            EXPECT_EQ(scalar(moment, {id, 8}).toDateTime(), QDateTime(d.addDays(1), QTime(5, 45))) << tabelle << d.toString().toStdString();
        }
        EXPECT_EQ(scalar(t("SELECT \"azi_ddatum\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {id}).toDate(), d);
        // The day keeps two dates: azi_ddatum is where it starts and azi_ddatum2 where it ends.
        // For a night day they must differ by one.
        EXPECT_EQ(scalar(t("SELECT \"azi_ddatum2\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {id}).toDate(), d.addDays(1));
        EXPECT_DOUBLE_EQ(scalar(t("SELECT \"azi_nstd\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {id}).toDouble(), 7.75);
        // The history row is found through the name of the changed field. Its value is a full
        // moment, so the date part has to move to the next day along with the go stamp.
        EXPECT_EQ(scalar(t("SELECT \"tim_tvalue\" FROM \"timeprogress\" WHERE \"tim_naziid\" = ? AND \"tim_cfield\" = ?"), {id, t("azi_cbis")})
                      .toDateTime(),
                  QDateTime(d.addDays(1), QTime(5, 45)))
            << d.toString().toStdString();
    }
    // A come stamp on a night model's date: the day has no end yet, so it ends on its own date.
    const QDate stempeltag(2024, 7, 31);
    db::DataSession s(*db);
    // No save follows the stamp, so the call has to write the day by itself for the query below to
    // find it.
    ASSERT_TRUE(time::day::stempeln(s, werker, QDateTime(stempeltag, QTime(21, 40)), time::day::Stempel::Kommen).gebucht);
    EXPECT_EQ(scalar(t("SELECT \"azi_ddatum2\" FROM \"arbeitszeitist\" WHERE \"azi_nperid\" = ? AND \"azi_ddatum\" = ?"), {werker, stempeltag})
                  .toDate(),
              stempeltag);
}

TEST_P(Tag, AbsenceOnlyDayHasNoComeOrGoInEitherTable) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // Kind 9 with 8 hours is an absence that fills the whole target. The come in one table and the
    // go in the other are there to be removed by the save.
    buchung("istzeit", id, 9, QDateTime(kMittwoch, QTime(16, 0)), 8);
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(8, 0)));
    buchung("istzeit2", id, 8, QDateTime(kMittwoch, QTime(16, 0)));
    db::DataSession s(*db);
    time::day::Arbeitstag tag(s, {true, false});
    ASSERT_TRUE(tag.oeffnen(id));
    ASSERT_TRUE(tag.speichern(fragen(), false));
    // All four pairs of table and kind are checked, including the two that never had a row, so the
    // save must not create stamps from the day's 08:00 and 16:30 either.
    for (const char* tabelle : {"istzeit", "istzeit2"})
        for (int art : {7, 8})
            EXPECT_EQ(anzahl(tabelle, id, art), 0) << tabelle << " " << art;
}

TEST_P(Tag, RunningStepsEndedOnlyWhenAnsweredYes) {
    for (const bool antwort : {false, true}) {
        // Each answer gets its own date, as the person is the same and the first pass leaves its
        // day behind.
        const QDate d = kMittwoch.addDays(antwort ? 1 : 0);
        const qint64 id = arbeitstag(personId, d, "08:00", "16:30", 0.5);
        // Kind 1 is a running step. The helper puts its begin at 09:00, one hour before the 10:00
        // given here, and that is the moment expected after a No.
        const qint64 laufend = buchung("istzeit", id, 1, QDateTime(d, QTime(10, 0)));
        db::DataSession s(*db);
        time::day::Arbeitstag tag(s, {true, false});
        ASSERT_TRUE(tag.oeffnen(id));
        // The save succeeds for both answers. A No to ending running steps leaves them running,
        // unlike a No to creating a day or to work on a holiday, which cancels the whole save.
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

// A running step finished by the save is dated in its day plan by its begin, and by its end
// when it has none.
TEST_P(Tag, FinishedStepsDayPlanDate) {
    struct Fall {
        const char* name;
        int beginn;         // hour on the day; -1: no begin
        int endeTag, ende;  // days after the day, hour
        int geplant;        // days after the day
    };
    // The last case tells begin and end apart: it starts at 22:00 on the day and ends at 02:00 on
    // the next, and the plan date stays on the day. Without a begin the same end moves the plan
    // date by one.
    const Fall faelle[] = {
        {"no begin", -1, 0, 10, 0},
        {"no begin, past midnight", -1, 1, 2, 1},
        {"with begin", 22, 1, 2, 0},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        // The cases lie whole weeks apart, giving 5, 12 and 19 June, so that no case meets
        // another's day.
        const QDate tag = kMittwoch.addDays(7 * n++);
        const qint64 id = arbeitstag(personId, tag, "08:00", "16:30", 0.5);
        // The row is built by hand because the fixture's booking helper always fills in a begin.
        QVariantMap werte = {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 1},
                             {t("ist_ddatum"), time::stempel(QDateTime(tag.addDays(f.endeTag), QTime(f.ende, 0)))}};
        // For -1 the column is left out of the insert altogether; a begin at hour 0 would be a
        // real time and would count as one.
        if (f.beginn >= 0)
            werte.insert(t("ist_tbeginn"), time::stempel(QDateTime(tag, QTime(f.beginn, 0))));
        const qint64 laufend = insert("istzeit", "ist_nid", werte);
        db::DataSession s(*db);
        // From here to the end of the loop body this object hides the fixture helper of the same
        // name, so the day row has to be inserted above it.
        time::day::Arbeitstag arbeitstag(s, {});
        ASSERT_TRUE(arbeitstag.oeffnen(id)) << f.name;
        ASSERT_TRUE(arbeitstag.speichern(fragen(true), false)) << f.name;
        // The plan entry is reached through the link the save stored in the booking, so this also
        // fails when the step got no entry or was not linked to it.
        EXPECT_EQ(scalar(t("SELECT \"tag_dfert\" FROM \"tagplan\" WHERE \"tag_nid\" = (SELECT \"ist_ntagid\" FROM \"istzeit\" WHERE "
                           "\"ist_nid\" = ?)"),
                         {laufend})
                      .toDate(),
                  tag.addDays(f.geplant))
            << f.name;
    }
}

TEST_P(Tag, ShiftForTheWeekOrForTheDay) {
    const qint64 woche = modell("Woche", {{8, "06:00", "14:00", 8}});
    const qint64 neu = modell("Neu", {{8, "14:00", "22:00", 8}});
    int jahr = 0;
    // Qt returns the ISO week and writes the year it belongs to into the argument; around New Year
    // that year can differ from the calendar year. 5 June 2024 falls in week 23.
    const int kw = kMittwoch.weekNumber(&jahr);
    // The first row applies to the whole week, the second to Thursday alone. The queries below
    // separate the two by the day column, with 1 January 1900 as the border: week rows lie before
    // it, day rows after it.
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
        time::day::Arbeitstag tag(s, {});
        ASSERT_TRUE(tag.oeffnen(id));
        // The week's shift takes precedence over the model stored with the person.
        EXPECT_EQ(tag.schichtModell(), woche);
        tag.schichtWaehlen(neu);
        ASSERT_TRUE(tag.speichern(fragen(false), false));
        // Answering No makes the choice apply to this day only: a row for Wednesday joins the one
        // for Thursday, which gives two, and the week keeps its model.
        EXPECT_EQ(scalar(tagzeilen, p).toInt(), 2);
        EXPECT_EQ(scalar(wochenmodell, p).toLongLong(), woche);
    }
    // Friday of the same week, so the week row and both day rows left by the first half apply to
    // this second half.
    const qint64 id = arbeitstag(personId, kMittwoch.addDays(2), "08:00", "16:30", 0.5);
    db::DataSession s(*db);
    time::day::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    tag.schichtWaehlen(neu);
    ASSERT_TRUE(tag.speichern(fragen(true), false));
    // Answering Yes changes the week row and clears the single days, since a remaining day row
    // would still carry a different choice for its date.
    EXPECT_EQ(scalar(tagzeilen, p).toInt(), 0);
    EXPECT_EQ(scalar(wochenmodell, p).toLongLong(), neu);
}

TEST_P(Tag, DayTimesFollowTheStampsAsTheyStoodBeforeTheSave) {
    // With this setting on, the stamps decide the day's times. With it off the day's times decide
    // the stamps, as the test on one come and one go shows.
    frame::saveglobsetting(t("Arbeitszeitist anpassen"), t("1"));
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // A stamp at exactly midnight is passed over as a start. If it counted, the earliest come
    // would be 00:00 and not the expected 07:12.
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(0, 0)));
    buchung("istzeit", id, 7, QDateTime(kMittwoch, QTime(7, 12)));
    buchung("istzeit", id, 8, QDateTime(kMittwoch, QTime(17, 5)));
    buchung("istzeit", id, 2, QDateTime(kMittwoch, QTime(12, 0)), 4);
    db::DataSession s(*db);
    time::day::Arbeitstag tag(s, {});
    ASSERT_TRUE(tag.oeffnen(id));
    ASSERT_TRUE(tag.speichern(fragen(), false));
    // Had the stamps been aligned to the day first, 08:00 and 16:30 would come out here. The order
    // inside the save is therefore what these two lines hold fast.
    EXPECT_EQ(tag.tag().value(t("azi_cvon")).toString(), t("07:12"));
    EXPECT_EQ(tag.tag().value(t("azi_cbis")).toString(), t("17:05"));
    // The setting is stored apart from the day and its session, so it is put back to 0 for
    // whatever runs next.
    frame::saveglobsetting(t("Arbeitszeitist anpassen"), t("0"));
}

// Parameterised tests run only through an instantiation; this one repeats the whole suite for each
// engine the test support offers.
INSTANTIATE_TEST_SUITE_P(Engines, Tag, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
