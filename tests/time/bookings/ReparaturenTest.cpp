/*
 * Exercises the repairs of bookings: korrFehl closes or marks running steps, repAzi pulls bookings
 * to a night shift's day record, and buchungenSichern writes the backup that korrFehl also leaves
 * on each run. A running step is a row of kind 1 whose start stands in ist_ddatum; closing it
 * moves the start to ist_tbeginn, puts the end in ist_ddatum and makes it kind 2. A go is a row of
 * kind 8 with its time in ist_ddatum. Tests write such rows, run one repair and read the rows back
 * by id.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "frame/core/AppEvents.h"
#include "time/bookings/Reparaturen.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;

namespace {

const QDate kTag(2015, 3, 24);

class Reparaturen : public BuchungTenant {
protected:
    void SetUp() override {
        BuchungTenant::SetUp();
        werker = person("Huber", modell("Tag", {{8, "06:00", "18:00", 8}}));
    }
    // The start is passed as the end argument on purpose: a running step has no ist_tbeginn yet.
    // It hangs on no day record (0).
    qint64 laufend(const QDateTime& start, qint64 auftrag = 0, qint64 position = 0) {
        return buchung(0, werker, 1, {}, start, 0, {{t("ist_naufid"), auftrag}, {t("ist_nadtid"), position}});
    }
    int art(qint64 id) { return int(feld(id, "ist_nart")); }
    qint64 werker = 0;
};

// The limit of 14 hours is inclusive. A start at 07:00 with a go at 16:30 becomes 9.5 hours, and a
// go at exactly 21:00 still closes the step with 14, but one second later it stays kind 1 with 0
// hours. A step whose order and position have a finished booking elsewhere becomes kind -999 and
// gets no hours.
TEST_P(Reparaturen, RunningStepsClosedAtTheNextGoWithinFourteenHoursOrMarkedDone) {
    struct Fall {
        const char* name;
        qint64 gehenNachSekunden;  // < 0: none
        bool fertigWoanders;
        int art;
        double stunden;
    };
    for (const Fall& f : {Fall{"Gehen 16:30", 9 * 3600 + 1800, false, 2, 9.5}, Fall{"genau 14 Stunden", 14 * 3600, false, 2, 14},
                          Fall{"14 Stunden 1 Sekunde", 14 * 3600 + 1, false, 1, 0}, Fall{"anderswo beendet", -1, true, -999, 0},
                          Fall{"ohne Gegenbuchung", -1, false, 1, 0}}) {
        db->exec(t("DELETE FROM istzeit"));
        const QDateTime start = um(kTag, 7);
        const qint64 r = laufend(start, 11, 12);
        if (f.gehenNachSekunden >= 0)
            buchung(0, werker, 8, {}, start.addSecs(f.gehenNachSekunden), 0);
        // Matches the running step in person, start, order 11 and position 12, which makes it the
        // finished twin of that step.
        if (f.fertigWoanders)
            buchung(0, werker, 2, start, um(kTag, 15), 8, {{t("ist_naufid"), 11}, {t("ist_nadtid"), 12}});
        auto s = session();
        const auto bericht = time::bookings::korrFehl(*s, false);
        EXPECT_TRUE(bericht.ergebnis) << f.name;
        EXPECT_EQ(art(r), f.art) << f.name;
        EXPECT_DOUBLE_EQ(feld(r, "ist_nte"), f.stunden) << f.name;
        if (f.art == 2) {
            EXPECT_EQ(zeitfeld(r, "ist_tbeginn"), start) << f.name;
            EXPECT_EQ(zeitfeld(r, "ist_ddatum"), start.addSecs(f.gehenNachSekunden)) << f.name;
        } else {
            // A step that was not closed keeps its start in ist_ddatum, also when it was marked
            // -999.
            EXPECT_EQ(zeitfeld(r, "ist_ddatum"), start) << f.name;
        }
    }
}

// The breaks of a closed step come from the model of each person on each date it spans, shift
// overrides of the day and of the week included; persons closed on the same date differ.
TEST_P(Reparaturen, BreaksOfAClosedStepFollowEachPersonsModelOnEachDate) {
    const QDate mittwoch = kTag.addDays(1);
    int kw = 0;
    // QDate::weekNumber returns the ISO week and writes the year of that week through the pointer,
    // so woche is 13 and kw is 2015. The week override further down needs both.
    const int woche = kTag.weekNumber(&kw);
    const qint64 frueh = modell("Früh", {{8, "06:00", "15:00", 8, "12:00-12:30"}});
    const qint64 spaet = modell("Spät", {{8, "13:00", "22:00", 8, "18:00-19:00"}});
    const qint64 nacht = modell("Nacht", {{8, "22:00", "06:00", 7.5, "02:00-02:30"}});
    const qint64 ohnePause = modell("ohne Pause", {{8, "00:00", "23:59", 8}});
    // Each case gives the model of the person, an optional override and a step of stunden length;
    // pause and te are what closing must store, and te is stunden less pause.
    struct Fall {
        const char* name;
        qint64 modell;
        int schicht;  // 0 none, 1 the day's override to Spät, 2 the week's to Spät, 3 Wednesday's to "ohne Pause"
        int vonStunde;
        int stunden;
        double pause;
        double te;
    };
    // In "über Mitternacht" the step runs from Tuesday 22:00 to Wednesday 05:00, and the break
    // 02:00-02:30 falls on Wednesday: 7 - 0.5 = 6.5. The next case replaces only Wednesday's model
    // with one that has no break, so the same step keeps all 7 hours. Looking up the model by the
    // start date alone would fail that case.
    const Fall faelle[] = {
        {"eigenes Modell", frueh, 0, 7, 9, 0.5, 8.5},
        {"Tagesschicht", frueh, 1, 13, 9, 1, 8},
        {"Wochenschicht", frueh, 2, 13, 9, 1, 8},
        {"ohne Modell", 0, 0, 7, 9, 0, 9},
        {"über Mitternacht", nacht, 0, 22, 7, 0.5, 6.5},
        {"Folgetag ohne Pause", nacht, 3, 22, 7, 0, 7},
    };
    // Holds pointers into faelle, which is a fixed array that outlives the loop. All steps are
    // written first and closed in one run, so a model remembered by date alone, without the
    // person, would show up as wrong breaks.
    std::vector<std::pair<const Fall*, qint64>> laeufe;
    int nr = 0;
    for (const Fall& f : faelle) {
        const qint64 p = person(qPrintable(QStringLiteral("Werker %1").arg(++nr)), f.modell);
        if (f.schicht == 1)
            schicht(p, spaet, 0, 0, kTag);
        if (f.schicht == 2)
            schicht(p, spaet, woche, kw);
        if (f.schicht == 3)
            schicht(p, ohnePause, 0, 0, mittwoch);
        const QDateTime start = um(kTag, f.vonStunde);
        laeufe.push_back({&f, buchung(0, p, 1, {}, start, 0)});
        buchung(0, p, 8, {}, start.addSecs(f.stunden * 3600), 0);
    }
    auto s = session();
    const auto bericht = time::bookings::korrFehl(*s, false);
    // Counts the closed steps only; the go rows are read but not changed.
    EXPECT_EQ(bericht.geaendert, int(std::size(faelle)));
    for (const auto& [f, id] : laeufe) {
        EXPECT_EQ(art(id), 2) << f->name;
        EXPECT_DOUBLE_EQ(feld(id, "ist_npause"), f->pause) << f->name;
        EXPECT_DOUBLE_EQ(feld(id, "ist_nte"), f->te) << f->name;
    }
}

// The go at 06:00 lies within 14 hours of the 07:00 start, but on the wrong side of it, so the
// distance alone must not decide.
TEST_P(Reparaturen, AGoBeforeTheStartNeverClosesIt) {
    const qint64 r = laufend(um(kTag, 7));
    buchung(0, werker, 8, {}, um(kTag, 6), 0);
    auto s = session();
    time::bookings::korrFehl(*s, false);
    EXPECT_EQ(art(r), 1);
}

TEST_P(Reparaturen, EveryRunLeavesItsBackupAlsoWhenNothingChanges) {
    const qint64 r = laufend(um(kTag, 7));
    auto s = session();
    // The time passed in forms the file name, down to the second: 24 March 2015 10:15:30 becomes
    // istzeit20150324101530.db.
    const QString datei = time::bookings::buchungenSichern(*s, um(kTag, 10, 15, 30));
    ASSERT_TRUE(datei.endsWith(t("istzeit20150324101530.db"))) << datei.toStdString();
    // The same second again: a file of its own, the first is kept.
    const QString zweite = time::bookings::buchungenSichern(*s, um(kTag, 10, 15, 30));
    EXPECT_NE(zweite, datei);
    {
        // The connection handle and the query live in this block so that both are gone before
        // removeDatabase; Qt requires that no open query or handle still uses a connection being
        // removed.
        QSqlDatabase b = QSqlDatabase::addDatabase(t("QSQLITE"), t("sicherung_test"));
        b.setDatabaseName(datei);
        ASSERT_TRUE(b.open());
        QSqlQuery q(b);
        ASSERT_TRUE(q.exec(t("SELECT ist_nid, ist_nart FROM istzeit")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), r);
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_FALSE(q.next());
        b.close();
    }
    QSqlDatabase::removeDatabase(t("sicherung_test"));
    // Compared as a difference, because the two files saved above are already in the folder. The
    // only booking is a running step without a go, so the run has nothing to change and must still
    // add one file.
    const int vorher = int(QDir(time::bookings::sicherungsordner()).entryList(QDir::Files).size());
    time::bookings::korrFehl(*s, false);
    EXPECT_EQ(QDir(time::bookings::sicherungsordner()).entryList(QDir::Files).size(), vorher + 1);
}

// The backup is a file of its own (no log beside it, the plain journal) holding every value:
// stamps as their text, keys as integers, texts as they stand.
TEST_P(Reparaturen, TheBackupHoldsTheValuesInAFileOfItsOwn) {
    const qint64 r = buchung(0, werker, 2, um(kTag, 7), um(kTag, 16, 30), 9.25,
                             {{t("ist_mbem"), t("Schweißen, Naht 2")}, {t("ist_lwber"), true}, {t("ist_naufid"), 11}});
    auto s = session();
    const QString datei = time::bookings::buchungenSichern(*s, um(kTag, 11));
    ASSERT_FALSE(datei.isEmpty());
    // The list must be exactly this one file: a leftover -wal or -journal file beside it would
    // fail here.
    EXPECT_EQ(QDir(time::bookings::sicherungsordner()).entryList(QDir::Files), QStringList{QFileInfo(datei).fileName()});
    {
        QSqlDatabase b = QSqlDatabase::addDatabase(t("QSQLITE"), t("sicherung_werte"));
        b.setDatabaseName(datei);
        ASSERT_TRUE(b.open());
        QSqlQuery q(b);
        // SQLite stores WAL mode in the database file, so a backup written that way would answer
        // "wal" on opening and depend on side files. "delete" is the plain rollback journal.
        ASSERT_TRUE(q.exec(t("PRAGMA journal_mode")) && q.next());
        EXPECT_EQ(q.value(0).toString(), t("delete"));
        // typeof asks for the stored class of the value, since toLongLong would also accept a key
        // saved as text. The boolean is expected back as 1.
        ASSERT_TRUE(q.exec(t("SELECT ist_nid, ist_tbeginn, ist_ddatum, ist_nte, ist_mbem, ist_lwber, ist_naufid, "
                             "typeof(ist_naufid) FROM istzeit")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), r);
        EXPECT_EQ(q.value(1).toString(), t("2015-03-24 07:00:00"));
        EXPECT_EQ(q.value(2).toString(), t("2015-03-24 16:30:00"));
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 9.25);
        EXPECT_EQ(q.value(4).toString(), t("Schweißen, Naht 2"));
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toLongLong(), 11);
        EXPECT_EQ(q.value(7).toString(), t("integer"));
        EXPECT_FALSE(q.next());
        b.close();
    }
    QSqlDatabase::removeDatabase(t("sicherung_werte"));
}

// Another workstation saves the running booking while the run has it read: its change stays,
// the run names the conflict and goes on with the next booking.
TEST_P(Reparaturen, ABookingChangedMeanwhileIsNamedAndKeptAsTheOtherSavedIt) {
    const qint64 r1 = laufend(um(kTag, 7));
    buchung(0, werker, 8, {}, um(kTag, 16), 0);
    const qint64 anderer = person("Berger", 0);
    const qint64 r2 = buchung(0, anderer, 1, {}, um(kTag, 7), 0);
    buchung(0, anderer, 8, {}, um(kTag, 15), 0);
    // A second connection with its own session stands for the other workstation, so its commit is
    // independent of what the run holds.
    auto zweiterPlatz = connect();
    auto tagesformular = session(zweiterPlatz.get());
    bool einmal = false;
    QObject empfaenger;
    // The status text is the hook into the middle of the run: at "1/" the first booking is being
    // processed, and the slot commits before the run continues. The connection ends with
    // empfaenger, which is declared after everything the lambda captures and therefore destroyed
    // before it.
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &empfaenger, [&](const QString& text) {
        if (einmal || !text.startsWith(t("Buchungen prüfen 1/")))
            return;
        // Set before the commit, so that a status text raised while saving does not start a second
        // change.
        einmal = true;
        db::Cursor& c = tagesformular->openTable(t("istzeit"), t("tag_istzeit"), db::OpenSpec::byKey(t("ist_nid"), r1));
        c.setValue(t("ist_mbem"), t("am Tagesformular ergänzt"));
        c.setValue(t("ist_nart"), 2);
        c.setValue(t("ist_nte"), 3.0);
        ASSERT_TRUE(tagesformular->commit(c).ok);
    });
    auto s = session();
    const auto bericht = time::bookings::korrFehl(*s, false);
    // Guards the test itself: if the status text never matched, no conflict would have been
    // provoked. An ASSERT inside the lambda leaves only the lambda.
    ASSERT_TRUE(einmal);
    ASSERT_EQ(bericht.konflikte.size(), 1);
    EXPECT_TRUE(bericht.konflikte.front().contains(t("istzeit"))) << bericht.konflikte.front().toStdString();
    // Had the run saved over it, 07:00 to 16:00 would have given 9 hours here. The other person's
    // step is still closed, with 8.
    EXPECT_DOUBLE_EQ(feld(r1, "ist_nte"), 3.0);
    EXPECT_EQ(scalar(t("SELECT ist_mbem FROM istzeit WHERE ist_nid = ?"), {r1}).toString(), t("am Tagesformular ergänzt"));
    EXPECT_EQ(art(r2), 2);
    EXPECT_DOUBLE_EQ(feld(r2, "ist_nte"), 8);
}

// The night record covers 3 May 22:00 to 4 May 06:00. Steps of the same person that begin in its
// window are attached to it, even when they hung on the following day, and an end after 07:00 is
// cut to 07:00 with the former end saved in ist_ddatum2: 05:00-07:30 becomes 05:00-07:00.
TEST_P(Reparaturen, NightShiftWindowReattachesAndCutsAtSevenKeepingTheOldEnd) {
    const QDate mai3(2015, 5, 3), mai4(2015, 5, 4);
    const qint64 nacht = arbeitstag(werker, mai3, "22:00", "06:00");
    const qint64 folgetag = arbeitstag(werker, mai4, "08:00", "16:00");
    const qint64 spaet = buchung(folgetag, werker, 2, um(mai3, 23, 15), um(mai4, 2), 2.75);
    const qint64 lang = buchung(folgetag, werker, 2, um(mai4, 5), um(mai4, 7, 30), 2.5);
    const qint64 gehen = buchung(folgetag, werker, 8, {}, um(mai4, 6), 0);
    const qint64 frueh = buchung(0, werker, 2, um(mai3, 20, 59), um(mai3, 22), 1);
    const qint64 andere = person("Berger", 0);
    const qint64 fremd = buchung(0, andere, 2, um(mai3, 23), um(mai4, 8), 9);
    auto s = session();
    const auto bericht = time::bookings::repAzi(*s, nacht);
    EXPECT_TRUE(bericht.konflikte.isEmpty());
    EXPECT_EQ(qint64(feld(spaet, "ist_naziid")), nacht);
    // Ends before 07:00, so it changes its day record but not its end.
    EXPECT_EQ(zeitfeld(spaet, "ist_ddatum"), um(mai4, 2));
    EXPECT_EQ(qint64(feld(lang, "ist_naziid")), nacht);
    EXPECT_EQ(zeitfeld(lang, "ist_ddatum"), um(mai4, 7));
    EXPECT_EQ(zeitfeld(lang, "ist_ddatum2"), um(mai4, 7, 30));
    EXPECT_EQ(qint64(feld(gehen, "ist_naziid")), folgetag);  // no begin: never moved
    EXPECT_EQ(qint64(feld(frueh, "ist_naziid")), 0);          // 20:59 lies before the window
    EXPECT_EQ(qint64(feld(fremd, "ist_naziid")), 0);          // another person
    // A second run finds nothing to do.
    EXPECT_EQ(time::bookings::repAzi(*s, nacht).geaendert, 0);
    // A repeated cut would have put 07:00 here and lost the real end.
    EXPECT_EQ(zeitfeld(lang, "ist_ddatum2"), um(mai4, 7, 30));
}

INSTANTIATE_TEST_SUITE_P(Engines, Reparaturen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
