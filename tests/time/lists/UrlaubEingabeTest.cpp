/*
 * Checks how a vacation is entered, from counting working days to the stored task and the form on
 * top. The first test calls the counting function directly and needs no database. The others open
 * an entry, change its dates, times or kind, and confirm it with ok(), then look at the row in
 * "aufgaben" to see what was stored or that nothing was. An entry is opened either as new, with
 * task id 0 and a date, or by the id of a stored task.
 */
#include "tests/time/lists/UrlaubTenant.h"

#include "time/Abwesenheit.h"
#include "time/forms/UrlaubForm.h"
#include "time/lists/UrlaubArbeitstage.h"
#include "time/lists/UrlaubEingabe.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

using namespace mivo;
using namespace mivo::time::lists;
using mivo::test::t;

namespace {

// Day by day: weekends and weekday holidays count nothing, 24 and 31 December at most half.
TEST(UrlaubArbeitstage, CountedDateByDate) {
    const QSet<QDate> weihnachten{QDate(2024, 12, 25), QDate(2024, 12, 26)};
    // 8 June is a Saturday. The weekend already counts nothing, so this holiday must not be taken
    // off a second time.
    const QSet<QDate> samstag{QDate(2024, 6, 8)};
    struct Fall {
        QDate von;
        const char* vonZeit;
        QDate bis;
        const char* bisZeit;
        QSet<QDate> feiertage;
        double tage;
    };
    const QDate mo(2024, 6, 3);
    // The day of begin and the day of end can each shrink to a half. Beginning at 13:00 still
    // gives a whole day, at 13:30 only half; ending at 12:00 gives half. From Monday 14:00 to
    // Tuesday 12:00 that makes 0.5 + 0.5 = 1.
    for (const Fall& f : {Fall{mo, "08:00", mo.addDays(4), "17:00", {}, 5},
                          Fall{mo, "08:00", mo, "12:00", {}, 0.5},
                          Fall{mo, "13:00", mo, "17:00", {}, 1},
                          Fall{mo, "13:30", mo, "17:00", {}, 0.5},
                          Fall{mo, "14:00", mo.addDays(1), "12:00", {}, 1},
                          Fall{QDate(2024, 12, 23), "08:00", QDate(2024, 12, 27), "17:00", weihnachten, 2.5},
                          Fall{QDate(2024, 6, 1), "14:00", mo, "12:00", {}, 0.5},  // Saturday to Monday
                          Fall{QDate(2024, 6, 1), "08:00", QDate(2024, 6, 2), "17:00", {}, 0},
                          Fall{mo, "08:00", QDate(2024, 6, 9), "17:00", samstag, 5},  // a Saturday holiday only as weekend
                          Fall{QDate(2024, 12, 31), "08:00", QDate(2024, 12, 31), "17:00", {}, 0.5}})
        EXPECT_DOUBLE_EQ(urlaubsArbeitstage(f.von, t(f.vonZeit), f.bis, t(f.bisZeit), f.feiertage), f.tage)
            << f.von.toString().toStdString() << " " << f.vonZeit << " - " << f.bis.toString().toStdString() << " " << f.bisZeit;
}

// Adds a count of the tasks not marked deleted. Deleting only sets a flag, so a plain row count
// would not show it. Inside the tests this class hides the one of the same name under test, which
// is why that one is written as time::lists::Urlaubseingabe.
class Urlaubseingabe : public test::UrlaubTenant {
protected:
    int aufgaben() {
        return scalar(t("SELECT COUNT(*) FROM \"aufgaben\" WHERE row_deleted = ") + db->falseLiteral()).toInt();
    }
};

TEST_P(Urlaubseingabe, NewVacationTakesTheModelTimesAndStoresItsWorkingDays) {
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    feiertag(QDate(2024, 12, 25));
    feiertag(QDate(2024, 12, 26));
    // The entry works on the dereferenced session, so the session is kept in a local declared
    // before it and outlives it.
    auto s = session();
    time::lists::Urlaubseingabe e(*s, kUser);
    // The time is left empty, so begin and end come from the person's weekly model.
    ASSERT_EQ(e.oeffnen({0, QDate(2024, 12, 23), {}, p}), QString());
    EXPECT_EQ(e.beginnZeit, t("08:00"));
    EXPECT_EQ(e.endeZeit, t("16:30"));
    e.endeGeaendert(QDate(2024, 12, 27));
    const auto r = e.ok();
    ASSERT_TRUE(r.gespeichert) << r.meldung.toStdString();
    // The same Christmas week as in the counting test, now with the holidays read from the
    // database and the model's end of 16:30, which still counts as a whole day.
    EXPECT_DOUBLE_EQ(r.tage, 2.5);
    const auto row = db->firstRow(t("SELECT auf_ntyp, auf_cbetreff, auf_nuser, auf_nuser2, auf_nprio, auf_nprozent, auf_ctime, auf_tdateend "
                                    "FROM \"aufgaben\" WHERE auf_nid = ?"),
                                  {e.aufgabe});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toInt(), 2);
    EXPECT_EQ(row->value(1).toString().trimmed(), t("Urlaub"));
    EXPECT_EQ(row->value(2).toLongLong(), p);
    EXPECT_EQ(row->value(3).toLongLong(), p);
    EXPECT_EQ(row->value(4).toInt(), 1);
    // The number of working days is stored with the task, in auf_nprozent.
    EXPECT_DOUBLE_EQ(row->value(5).toDouble(), 2.5);
    EXPECT_EQ(row->value(6).toString().trimmed(), t("08:00"));
    EXPECT_TRUE(row->value(7).toString().startsWith(t("2024-12-27"))) << row->value(7).toString().toStdString();
    // The day check finds the task on a day inside it, so the month view opens that vacation.
    EXPECT_EQ(time::planurlaubAufgabe(*db, p, QDate(2024, 12, 24), false), e.aufgabe);
    auto sitzung_wieder = session();
    time::lists::Urlaubseingabe wieder(*sitzung_wieder, kUser);
    // Opened by the task id alone. A new object on a new session has to get its dates and times
    // from the stored row.
    ASSERT_EQ(wieder.oeffnen({e.aufgabe, {}, {}, 0}), QString());
    EXPECT_EQ(wieder.beginn, QDate(2024, 12, 23));
    EXPECT_EQ(wieder.ende, QDate(2024, 12, 27));
    EXPECT_EQ(wieder.endeZeit, t("16:30"));
}

// Every refusal comes before anything is written; an edit refused keeps the stored dates.
TEST_P(Urlaubseingabe, RefusalsStoreNothing) {
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    struct Fall {
        QDate von;
        const char* vonZeit;
        QDate bis;
        const char* bisZeit;
        const char* meldung;
    };
    for (const Fall& f : {Fall{QDate(2024, 6, 1), "08:00", QDate(2024, 6, 2), "17:00", kKeineArbeitstage},
                          Fall{QDate(2024, 6, 4), "08:00", QDate(2024, 6, 3), "17:00", kEndeVorBeginn},
                          Fall{QDate(2024, 6, 3), "14:00", QDate(2024, 6, 3), "12:00", kEndeVorBeginn},
                          Fall{QDate(2024, 6, 3), "25:00", QDate(2024, 6, 3), "12:00", "Ungültige Zeit 25:00"}}) {
        auto sitzung_e = session();
        time::lists::Urlaubseingabe e(*sitzung_e, kUser);
        ASSERT_EQ(e.oeffnen({0, f.von, t(f.vonZeit), p}), QString());
        // The fields are set directly, without endeGeaendert, so ok() meets exactly the values of
        // the case.
        e.ende = f.bis;
        e.endeZeit = t(f.bisZeit);
        const auto r = e.ok();
        EXPECT_FALSE(r.gespeichert);
        EXPECT_EQ(r.meldung, t(f.meldung));
        EXPECT_EQ(aufgaben(), 0);
    }
    auto sitzung_e = session();
    time::lists::Urlaubseingabe e(*sitzung_e, kUser);
    ASSERT_EQ(e.oeffnen({0, QDate(2024, 6, 3), {}, p}), QString());
    ASSERT_TRUE(e.ok().gespeichert);
    auto sitzung_edit = session();
    time::lists::Urlaubseingabe edit(*sitzung_edit, kUser);
    ASSERT_EQ(edit.oeffnen({e.aufgabe, {}, {}, 0}), QString());
    edit.beginnGeaendert(QDate(2024, 6, 10));
    // Set after the change of the begin, so that 7 June stands against 10 June whatever that
    // change did to the end.
    edit.ende = QDate(2024, 6, 7);
    EXPECT_EQ(edit.ok().meldung, t(kEndeVorBeginn));
    // Read from the table, not from the object: the object already holds 10 June, the row must
    // still say 3 June.
    EXPECT_EQ(scalar(t("SELECT auf_ddate FROM \"aufgaben\" WHERE auf_nid = ?"), {e.aufgabe}).toDate(), QDate(2024, 6, 3));
    // "Löschen" marks the stored task deleted.
    EXPECT_EQ(edit.loeschen(), QString());
    EXPECT_EQ(aufgaben(), 0);
}

// A time given by the caller is begin and end; the whole-day flag ends at 23:59; the reason
// belongs to special leave only.
TEST_P(Urlaubseingabe, CallerTimeWholeDayAndReason) {
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    auto sitzung_e = session();
    time::lists::Urlaubseingabe e(*sitzung_e, kUser);
    // Person 0 stands for the user who is signed in, as the next check shows.
    ASSERT_EQ(e.oeffnen({0, QDate(2024, 6, 3), t("09:30"), 0}), QString());
    EXPECT_EQ(e.person, kUser);
    EXPECT_EQ(e.beginnZeit, t("09:30"));
    EXPECT_EQ(e.endeZeit, t("09:30"));
    e.person = p;
    e.ganztags = true;
    e.art = 3;
    // A reason is set although the kind is not special leave. It must not be stored, so auf_nadrid
    // is expected to be 0.
    e.grund = 2;
    const auto r = e.ok();
    ASSERT_TRUE(r.gespeichert) << r.meldung.toStdString();
    // The whole day runs from 09:30 to 23:59. The late start is still before 13:00, so the day
    // counts in full.
    EXPECT_DOUBLE_EQ(r.tage, 1);
    const auto row = db->firstRow(t("SELECT auf_tdateend, auf_nadrid, auf_nprio FROM \"aufgaben\" WHERE auf_nid = ?"), {e.aufgabe});
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->value(0).toString().contains(t("23:59"))) << row->value(0).toString().toStdString();
    EXPECT_EQ(row->value(1).toInt(), 0);
    EXPECT_EQ(row->value(2).toInt(), 3);
}

// The form: the reasons show only for special leave; a refused OK keeps the form open.
TEST_P(Urlaubseingabe, FormShowsReasonsForSpecialLeaveAndStaysOpenOnRefusal) {
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    ui::FormSetup setup;
    setup.database = db.get();
    time::forms::UrlaubForm form(setup, {0, QDate(2024, 6, 1), {}, p});
    ASSERT_TRUE(form.geoeffnet());
    // Needed before the visibility checks, because Qt reports widgets of a window that is not
    // shown as not visible.
    form.show();
    EXPECT_EQ(form.windowTitle(), t("Eingabe Urlaub"));
    EXPECT_FALSE(form.gruende->isVisible());
    form.urlaubsart->button(2)->click();
    EXPECT_TRUE(form.gruende->isVisible());
    // Chosen before the refused OK. The check of auf_nadrid at the end shows that the choice
    // survives the refusal and is stored by the second OK.
    form.grund->button(3)->click();
    EXPECT_FALSE(form.okClick());  // a Saturday alone
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t(kKeineArbeitstage));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(aufgaben(), 0);
    form.beginn->setDate(QDate(2024, 6, 3));  // Monday: the end follows, the model's times come in
    EXPECT_EQ(form.ende->date(), QDate(2024, 6, 3));
    EXPECT_EQ(form.beginnZeit->text(), t("08:00"));
    EXPECT_EQ(form.endeZeit->text(), t("16:30"));
    EXPECT_TRUE(form.okClick());
    EXPECT_EQ(scalar(t("SELECT auf_nadrid FROM \"aufgaben\" WHERE auf_nuser = ?"), {p}).toInt(), 3);
    // A stored entry sets this flag in the shared application context, outside the form itself.
    EXPECT_TRUE(frame::appContext().refresh.lneuereintrag);
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubseingabe, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace

#include "tests/support/Bildschirmfoto.h"

namespace {

// A picture of the form (MIVO_SHOT_URLAUB names the file; under Xvfb).
TEST_P(Urlaubseingabe, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_URLAUB");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // Data is created only after the skip, so a normal run spends nothing on it.
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    ui::FormSetup setup;
    setup.database = db.get();
    time::forms::UrlaubForm form(setup, {0, QDate(2024, 6, 3), {}, p});
    // Special leave is chosen so that the group of reasons is in the picture as well.
    form.urlaubsart->button(2)->click();
    form.grund->button(2)->click();
    form.move(20, 20);
    form.show();
    test::bildschirmfoto(datei);
}

}  // namespace
