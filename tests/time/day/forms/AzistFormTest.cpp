// The day form offscreen: opened for a stored or a new day, header checks, edits saved by OK and
// shown again, "Abbrechen" dropping everything, a refused reference, the callers' way in and the
// record lock of a second workstation. With MIVO_ZEIT_SHOTS (under Xvfb) it takes pictures of
// both attendance modes.
#include "tests/time/ZeitTenant.h"
#include "tests/support/Nachschlagetypen.h"

#include "app/LookupServices.h"
#include "app/NavigatorSubsystems.h"
#include "app/WorkingDayForms.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "tests/frame/forms/DialogDriver.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "time/bookings/forms/TagesbuchungenListe.h"
#include "time/day/forms/AzistForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"
#include "tests/navigator/ListWindowSteps.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/ListBuilderHook.h"
#include "app/ListBuilderService.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace mivo;
using mivo::test::t;
using time::day::forms::AzistAufruf;
using time::day::forms::AzistForm;

namespace {

// 5 June 2024 is a Wednesday. Tests that need several days step from here by 7, so the weekday
// stays the same and the dates never collide.
const QDate kMittwoch(2024, 6, 5);

// Runs the form against a real database of the engine under test. Tests write rows directly, open
// the form on them and then read the tables again, so an assertion on a table sees what was stored
// and not what the form still holds in memory.
class AzistFormTest : public test::ZeitTenant {
protected:
    // The base has to run first, because it provides the database that the extra tables and the
    // person are created in.
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"istzeit2", "timeprogress", "tagplan", "sbs", "fehlerprotokoll", "fehlbuchung", "auftrag",
                                       "auftragdetail", "stugrp", "arbeitsschritte", "uiconfig"});
        // The person's day model runs from 08:00 to 16:30 with 8 target hours. The "8,00" expected
        // as target time comes from here.
        personId = person("Huber", modell("Tag", {{8, "08:00", "16:30", 8}}));
    }
    // Describes a form without record locks: locks and lockDialog keep their defaults. The test
    // with two workstations starts from this setup and fills them in.
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t("azist");
        s.typeCode = AzistForm::kTyp;
        return s;
    }
    // Builds the form for the fixture's person, with either a day id or 0 and a date. The form is
    // returned even when it did not open, so callers check geoeffnet() before touching its fields.
    // A setup passed as eigen replaces the standard one.
    std::unique_ptr<AzistForm> form(qint64 tagId, const QDate& datum = {}, const ui::FormSetup* eigen = nullptr) {
        auto f = std::make_unique<AzistForm>(eigen ? *eigen : setup(), AzistAufruf{tagId, datum, personId});
        // Visibility and focus checks need a shown form, while one that refused to open must stay
        // hidden.
        if (f->geoeffnet())
            f->show();
        return f;
    }
    // Types and then leaves the box with a key, Tab by default. Leaving matters, since the checks
    // that follow look at what the form does once an entry is finished.
    static void tippen(ui::BaseTextBox* b, const char* text, Qt::Key verlassen = Qt::Key_Tab) { test::tippen(b, t(text), verlassen); }
    // Reads one column of the stored day straight from the table. The column name is pasted into
    // the SQL text and just the id is bound, so feld has to be a literal column name.
    QVariant wert(const char* feld, qint64 id) {
        return scalar(t("SELECT \"%1\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?").arg(t(feld)), {id});
    }
    qint64 personId = 0;
};

// Two days against a target of 8 hours. 07:00 to 16:30 without a break gives 9,50, and 07:00 to
// 13:00 gives 6,00.
TEST_P(AzistFormTest, SummaryOfTheStoredDay) {
    // With this column at 1 the long day is expected to show 0,50 overtime, one hour less than the
    // plain 9,50 - 8,00 = 1,50. The short day still shows its full shortfall, 6,00 - 8,00 = -2,00.
    db->exec(t("UPDATE \"person\" SET \"per_nstueber2\" = 1 WHERE \"per_nid\" = ?"), {personId});
    struct Fall {
        const char* bis;
        const char* ist;
        const char* ueber;
    };
    int tag = 0;
    for (const Fall& f : {Fall{"16:30", "9,50", "0,50"}, Fall{"13:00", "6,00", "-2,00"}}) {
        // The counter is raised after use: the first case falls on 5 June, the second on 12 June.
        const QDate d = kMittwoch.addDays(7 * tag++);
        const qint64 id = arbeitstag(personId, d, "07:00", f.bis, 0);
        auto form = this->form(0, d);  // day id 0 on a date with a day: that day
        ASSERT_TRUE(form->geoeffnet());
        EXPECT_EQ(form->tag().id(), id);
        EXPECT_EQ(form->ist->text(), t(f.ist));
        EXPECT_EQ(form->soll->text(), t("8,00"));
        EXPECT_EQ(form->ueberstunden->text(), t(f.ueber));
        // Compares what follows the first comma of the date text, without trimming, so the date
        // has to come directly after the comma.
        EXPECT_EQ(form->datumText->text().section(QLatin1Char(','), 1), d.toString(t("dd.MM.yyyy")));
        form->cancelClick();
    }
    // Two inserted days and still two rows: opening by date found the stored days and added none.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 2);
}

// Follows one day through typing, a refused date, two bookings and a refused reference up to OK,
// then opens it a second time to compare the form with what was stored.
TEST_P(AzistFormTest, EditedDaySavedByOkAndShownAgain) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    {
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        // "am" two days on is put back to the day, with the message.
        tippen(f->am, kMittwoch.addDays(2).toString(t("dd.MM.yyyy")).toUtf8().constData());
        EXPECT_TRUE(messages.shownTexts().contains(t("Bitte tragen Sie ein gültiges Datum ein!")));
        // The message alone would not prove the reset, so the day's record is checked as well: its
        // end date is still the Wednesday.
        EXPECT_EQ(f->tag().tag().value(t("azi_ddatum2")).toDate(), kMittwoch);
        // 08:00 to 15:00 is 7 hours, less the half hour of break the day was created with: 6,50.
        tippen(f->bis, "15:00");
        EXPECT_EQ(f->ist->text(), t("6,50"));
        f->hinzufuegen();
        // Enter in the hours keeps them on this booking and goes on to a new one, not on to OK.
        tippen(f->bStunden, "4", Qt::Key_Return);
        // One booking came from hinzufuegen(), the second from Enter in the hours box.
        EXPECT_EQ(f->liste->topLevelItemCount(), 2);
        EXPECT_TRUE(f->isVisible());
        // The current record is the empty second booking. It is dropped here so that OK stores one
        // booking, which the count of list rows after reopening relies on.
        f->tag().istzeit().markDeleted();
        // After the deletion the first booking has to be chosen again before its 4 hours can be
        // read from the cursor.
        f->buchungWaehlen(0);
        EXPECT_DOUBLE_EQ(f->tag().istzeit().value(t("ist_nte")).toDouble(), 4);
        f->referenz->setText(t("9999"));
        // setText() does not move the focus, so the check for leaving the box is called directly.
        // It returns false for an unknown reference, and the OK below still succeeds.
        EXPECT_FALSE(f->referenzVerlassen());
        EXPECT_TRUE(messages.shownTexts().contains(t("Auftrag nicht gefunden")));
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(wert("azi_cbis", id).toString(), t("15:00"));
    EXPECT_DOUBLE_EQ(wert("azi_nstd", id).toDouble(), 6.5);
    // The first form is gone by now, as its block has ended. This one has to load everything from
    // the database.
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->bis->text(), t("15:00"));
    // The booking and the come and go bookings the save derived; the list shows the booking.
    EXPECT_EQ(f->tag().zeilen(f->tag().istzeit()).size(), 3u);
    EXPECT_EQ(f->liste->topLevelItemCount(), 1);
    f->cancelClick();
}

// Answers the question once with No and once with Yes. OK saves in both cases, and the answer
// decides only whether the hint is marked as settled.
TEST_P(AzistFormTest, OkSettlesTheOpenMisBookingHintsWhenConfirmed) {
    for (const bool ja : {false, true}) {
        // The two rounds use days a week apart, so the hint left open by the first round does not
        // belong to the day of the second.
        const qint64 id = arbeitstag(personId, kMittwoch.addDays(ja ? 7 : 0), "08:00", "16:30", 0.5);
        insert("fehlbuchung", "feb_nid", {{t("feb_naziid"), id}, {t("feb_nperid"), personId}, {t("feb_lerledigt"), false}});
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        // The answer is queued beforehand, because the question comes up inside okClick() and the
        // call does not return until it is answered.
        messages.answerMessage(ja ? frame::ResultYes : frame::ResultNo);
        ASSERT_TRUE(f->okClick());
        EXPECT_EQ(scalar(t("SELECT \"feb_lerledigt\" FROM \"fehlbuchung\" WHERE \"feb_naziid\" = ?"), {id}).toBool(), ja);
    }
    EXPECT_TRUE(messages.shownTexts().contains(t("Ist der Arbeitstag nun in Ordnung?\nDie Fehlbuchungen werden daraufhin auf erledigt gesetzt!")));
}

// Deletes first one booking together with its plan row, then the whole day with the bookings left
// on it. The day also has a row in istzeit2, which has to go with it.
TEST_P(AzistFormTest, DeletingABookingOrTheWholeDay) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    const qint64 plan = insert("tagplan", "tag_nid", {{t("tag_nperid1"), personId}});
    // Adds a booking of 2 hours at 10:00 to the day. The argument is the id of the plan row the
    // booking belongs to, or 0 for none.
    const auto buchung = [&](qint64 tagplan) {
        return insert("istzeit", "ist_nid",
                      {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), 2.0}, {t("ist_ntagid"), tagplan},
                       {t("ist_ddatum"), time::stempel(QDateTime(kMittwoch, QTime(10, 0)))}});
    };
    const qint64 erste = buchung(plan);
    buchung(0);
    buchung(0);
    insert("istzeit2", "ist_nid", {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}});
    // Deleted rows are recognised by their row_deleted mark, so counts of live rows add this
    // condition. The literal comes from the database object because engines write false
    // differently.
    const QString lebend = t(" AND \"row_deleted\" = %1").arg(db->falseLiteral());
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    f->buchungWaehlen(0);
    // Makes sure that row 0 is the booking with the plan row. Otherwise the two counts after the
    // deletion would be about a different booking.
    ASSERT_EQ(f->tag().istzeit().id(), erste);
    messages.answerMessage(frame::ResultYes);
    f->buchungLoeschen();
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit\" WHERE \"ist_nid\" = ?") + lebend, {erste}).toInt(), 0);
    // Deleting the booking has to take its plan row along.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"tagplan\" WHERE \"tag_nid\" = ?") + lebend, {plan}).toInt(), 0);
    messages.answerMessage(frame::ResultNo);
    // Answered with No, the deletion reports false. The same call with Yes then still finds the
    // day and its bookings to delete.
    EXPECT_FALSE(f->arbeitstagLoeschen());
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->arbeitstagLoeschen());
    // Three bookings were inserted and one is already deleted, so the message counts 2. The row in
    // istzeit2 is not part of that number.
    EXPECT_TRUE(messages.shownTexts().contains(t("Arbeitstag gelöscht\n2 Buchungen gelöscht")));
    // The condition 1 = 1 is there because the shared filter begins with AND and needs something
    // to attach to.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\" WHERE 1 = 1") + lebend).toInt(), 0);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit\" WHERE 1 = 1") + lebend).toInt(), 0);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit2\" WHERE 1 = 1") + lebend).toInt(), 0);
}

// Changes a header field and adds a booking, then leaves through cancel. Neither the day's start
// time nor any booking may have reached the database.
TEST_P(AzistFormTest, CancelDropsEverythingNotSaved) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    tippen(f->von, "07:00");
    f->hinzufuegen();
    // Answers the question that cancelling a changed form raises. With Yes, cancelClick() returns
    // true and the changes are gone.
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->cancelClick());
    EXPECT_EQ(wert("azi_cvon", id).toString(), t("08:00"));
    // Counts without a filter on deleted rows, so a booking that was stored and then marked
    // deleted would fail the test too.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit\"")).toInt(), 0);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"timeprogress\"")).toInt(), 0);
}

// A new day of a night model over a month end: "am" names the next date, and OK stores the go
// booking there while the day keeps its own date.
TEST_P(AzistFormTest, NewNightDayEndsOnTheNextDate) {
    // The shift from 21:30 to 05:45 spans 8,25 hours, while the model counts 7,75. The form is
    // expected to show the 7,75.
    const qint64 nacht = person("Nachtwache", modell("Nacht", {{8, "21:30", "05:45", 7.75}, {9, "21:30", "05:45", 7.75}}));
    const QDate d(2024, 5, 31);
    qint64 id = 0;
    {
        // Built directly, because the form() helper always uses the fixture's person and this day
        // belongs to the night watch.
        AzistForm f(setup(), AzistAufruf{0, d, nacht});
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(f.am->text(), d.addDays(1).toString(t("dd.MM.yyyy")));
        EXPECT_EQ(f.ist->text(), t("7,75"));
        messages.answerMessage(frame::ResultYes);  // create the day
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(t("|")).toStdString();
        // The form was opened with day id 0, so the id of the day just created has to be taken
        // from the form before the block destroys it.
        id = f.tag().id();
    }
    EXPECT_EQ(wert("azi_ddatum", id).toDate(), d);
    EXPECT_EQ(wert("azi_ddatum2", id).toDate(), d.addDays(1));
    // The two queries look for kind 7, the come booking, and kind 8, the go booking, which saving
    // a day adds to it.
    const QString moment = t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = ?");
    EXPECT_EQ(scalar(moment, {id, 7}).toDateTime(), QDateTime(d, QTime(21, 30)));
    // 31 May plus one day crosses the month end, so 05:45 has to be stored on 1 June.
    EXPECT_EQ(scalar(moment, {id, 8}).toDateTime(), QDateTime(QDate(2024, 6, 1), QTime(5, 45)));
}

// Opens a new day on the Tuesday before a stored Wednesday and steps one day forward. Refusing to
// create the Tuesday must not stop the step.
TEST_P(AzistFormTest, NewDayDeclinedOnTheArrowIsDroppedAndTheFormMovesOn) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    auto f = form(0, kMittwoch.addDays(-1));
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_TRUE(f->tag().istNeu());
    messages.answerMessage(frame::ResultNo);
    f->tagWechseln(1);
    EXPECT_EQ(f->tag().id(), id);
    // The one row is the Wednesday inserted above. The declined Tuesday left none behind.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 1);
    EXPECT_TRUE(messages.shownTexts().contains(t("Möchten Sie wirklich einen Arbeitstag anlegen ?")));
    f->cancelClick();
}

// Opens the same stored day through the registered entry form names and through the navigator's
// start of a list row. Whatever arguments a caller passes, the form has to end up on this day id.
TEST_P(AzistFormTest, CallersOpenTheDayForm) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    app::registerWorkingDayForms();
    // The opened forms are not built from the fixture's setup here, so the database has to be
    // supplied through the application context.
    frame::appContext().tenant.database = db.get();
    // Finds the day form among the visible top-level windows, checks its day and closes it, so
    // that the next round cannot pick up the window of the previous one. A failed ASSERT leaves
    // just this lambda, and the test itself goes on.
    const auto geoeffnet = [&](const char* wie) {
        AzistForm* offen = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<AzistForm*>(w); a && a->isVisible())
                offen = a;
        ASSERT_NE(offen, nullptr) << wie;
        EXPECT_EQ(offen->tag().id(), id) << wie;
        offen->cancelClick();
        QApplication::processEvents();
    };
    struct Fall {
        const char* form;
        QVariantList args;
    };
    // Three ways to name the day: the id together with date and person, the id alone, or person
    // and date without an id.
    for (const Fall& fall : {Fall{"ticketzeiten", {id, 0, kMittwoch, personId}}, Fall{"azist", {id}}, Fall{"azist3", {personId, kMittwoch}}}) {
        ASSERT_TRUE(nav::openEntryForm({t(fall.form), fall.args})) << fall.form;
        geoeffnet(fall.form);
    }
    // "Bearbeiten" on a row of the working days' list (registry row AZI, type 508).
    const auto load = nav::parseMenuBaum(t("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                                           "PERSONAL;;Personal;personal;1;0;;;;;;1111\n"
                                           "AZI;PERSONAL;Arbeitstage;;2;508;;azist;;arbeitszeitist;azi_nid;1111\n"),
                                         t("test"));
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    ctx.registry = &load.rows;
    ctx.akt_typ = 508;
    ctx.akt_key = t("AZI");
    ctx.nuser = kUser;
    // Grants every permission asked for, so the start cannot fail for lack of rights.
    ctx.berechtigung = [](const QString&, int) { return true; };
    // The row supplies the person and the context the date. No day id is passed, so the day has to
    // be found from these two.
    ctx.currentRow.insert(t("intern_perid"), personId);
    ctx.akt_datum = kMittwoch;
    EXPECT_TRUE(navigator::startform(ctx, 1, false).opened) << messages.shownTexts().join(t("|")).toStdString();
    geoeffnet("startform");
    // The project manner hands over to the project day form, not built here.
    frame::saveglobsetting(t("projektzeiterfassung"), t("1"));
    EXPECT_FALSE(nav::openEntryForm({t("ticketzeiten"), {id}}));
    EXPECT_TRUE(messages.shownTexts().join(t("|")).contains(t("nicht verfügbar")));
    // Switched back so that the project manner does not stay on beyond this test.
    frame::saveglobsetting(t("projektzeiterfassung"), t("0"));
}

TEST_P(AzistFormTest, OvertimeRunAsksOnlyBeyondTwoHundredthsOfAnHour) {
    frame::saveglobsetting(t("NeueAWL"), t("1"));
    struct Fall {
        double gebucht;
        bool gefragt;
    };
    int n = 0;
    for (const Fall& fall : {Fall{7.98, false}, Fall{7.97, true}}) {
        const QDate d = kMittwoch.addDays(7 * n++);
        const qint64 id = arbeitstag(personId, d, "08:00", "16:30", 0.5);  // 8 hours attended
        // The booking goes into istzeit2, as the test runs with NeueAWL on.
        insert("istzeit2", "ist_nid",
               {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), fall.gebucht},
                {t("ist_tbeginn"), time::stempel(QDateTime(d, QTime(8, 0)))}, {t("ist_ddatum"), time::stempel(QDateTime(d, QTime(16, 0)))}});
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        // The message list keeps growing over both rounds. Remembering its length limits the
        // search below to messages that appeared during this run.
        const auto vorher = messages.shown().size();
        if (fall.gefragt)
            messages.answerMessage(frame::ResultNo);
        f->ueberstundenNeu();
        const auto frage = t("Die auftragsbezogene Zeit weicht von der Anwesenheit ab!\nMöchten Sie trotzdem fortfahren?");
        bool gezeigt = false;
        for (auto i = vorher; i < messages.shown().size(); ++i)
            gezeigt = gezeigt || messages.shown()[i].text == frage;
        EXPECT_EQ(gezeigt, fall.gefragt) << fall.gebucht;
        // Without the question the run starts at once, and its own failure message proves that it
        // got that far.
        if (!fall.gefragt) {
            // Went on: the surcharge run is not available here and says so.
            EXPECT_TRUE(messages.shownTexts().contains(t("Buchen war nicht erfolgreich!")));
        }
        f->cancelClick();
    }
    frame::saveglobsetting(t("NeueAWL"), t("0"));
}

// The workstation's table choice: "1" the computed bookings, "2" the originals; what an older
// workstation stored ("0") or nothing reads as computed. A click stores its own value.
TEST_P(AzistFormTest, TableChoiceOfTheWorkstation) {
    frame::saveglobsetting(t("NeueAWL"), t("1"));
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // Both tables get the same booking, with the table's name as its remark. The remark box then
    // tells which table the form has loaded.
    for (const char* tabelle : {"istzeit", "istzeit2"})
        insert(tabelle, "ist_nid",
               {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), 4.0},
                {t("ist_tbeginn"), time::stempel(QDateTime(kMittwoch, QTime(8, 0)))},
                {t("ist_ddatum"), time::stempel(QDateTime(kMittwoch, QTime(12, 0)))}, {t("ist_mbem"), t(tabelle)}});
    struct Fall {
        const char* gespeichert;  // nullptr: nothing stored yet
        bool originale;
    };
    // The case with nothing stored has to come first, since the later rounds leave a value behind.
    for (const Fall& fall : {Fall{nullptr, false}, Fall{"1", false}, Fall{"2", true}, Fall{"0", false}}) {
        const QString name = t(fall.gespeichert ? fall.gespeichert : "-");
        if (fall.gespeichert)
            frame::savesetting(t("IstzeitTabelle"), t(fall.gespeichert), t("NeueAWL"));
        // A new form for each case, because the test is about the choice a form picks up when it
        // opens.
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet()) << name.toStdString();
        EXPECT_EQ(f->urspruenglich->isChecked(), fall.originale) << name.toStdString();
        EXPECT_EQ(f->berechnet->isChecked(), !fall.originale) << name.toStdString();
        EXPECT_EQ(f->bemerkung->text(), t(fall.originale ? "istzeit2" : "istzeit")) << name.toStdString();
        f->cancelClick();
    }
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    // A click has to do two things: store the value for the next form and reload the bookings of
    // the form that is open, which the changed remark shows.
    QTest::mouseClick(f->urspruenglich, Qt::LeftButton);
    EXPECT_EQ(frame::getsetting(t("IstzeitTabelle"), t(""), t("NeueAWL")).toString(), t("2"));
    EXPECT_EQ(f->bemerkung->text(), t("istzeit2"));
    QTest::mouseClick(f->berechnet, Qt::LeftButton);
    EXPECT_EQ(frame::getsetting(t("IstzeitTabelle"), t(""), t("NeueAWL")).toString(), t("1"));
    EXPECT_EQ(f->bemerkung->text(), t("istzeit"));
    f->cancelClick();
    frame::saveglobsetting(t("NeueAWL"), t("0"));
}

// Stands in for the dialog shown when a record is already locked. It returns a preset answer
// without a window and counts how often it was asked.
class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        ++gefragt;
        return antwort;
    }
    // Giving up is the default, so a test that expects another course has to set the answer before
    // opening the form.
    int antwort = frame::SperreGiveUp;
    int gefragt = 0;
};

// Workstation a holds the lock on the day throughout. Workstation b tries twice: read-only opens
// the form with saving and adding switched off, and giving up leaves it unopened.
TEST_P(AzistFormTest, SecondWorkstationOpensReadOnlyOrNotAtAll) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // One workstation with its own connection, lock service and locks. The locks are built on the
    // connection and the service, so they are declared after both and destroyed before them.
    struct Platz {
        std::unique_ptr<db::Database> db;
        std::unique_ptr<db::RecordLockService> dienst;
        std::unique_ptr<frame::RecordLocks> sperren;
        Sperrdialog dialog;
        ui::FormSetup setup;
    };
    // The setup keeps plain pointers into the workstation, including one to its dialog. It lives
    // on the heap so that these addresses hold when the pointer is returned.
    const auto platz = [&] {
        auto p = std::make_unique<Platz>();
        p->db = connect();
        p->dienst = db::RecordLockService::open(scratch->info());
        p->sperren = std::make_unique<frame::RecordLocks>(*p->db, *p->dienst);
        p->setup = setup();
        p->setup.database = p->db.get();
        p->setup.locks = p->sperren.get();
        p->setup.lockDialog = &p->dialog;
        return p;
    };
    // Both workstations are declared before the forms, which are therefore destroyed first and
    // never outlive the locks they point to.
    auto a = platz(), b = platz();
    auto fa = form(id, {}, &a->setup);
    ASSERT_TRUE(fa->geoeffnet());
    EXPECT_TRUE(fa->holdsLock());
    b->dialog.antwort = frame::SperreReadOnly;
    {
        auto fb = form(id, {}, &b->setup);
        ASSERT_TRUE(fb->geoeffnet());
        EXPECT_TRUE(fb->lreadonly());
        EXPECT_FALSE(fb->bSpeichern->isEnabled());
        EXPECT_FALSE(fb->bHinzufuegen->isEnabled());
        fb->cancelClick();
    }
    b->dialog.antwort = frame::SperreGiveUp;
    EXPECT_FALSE(form(id, {}, &b->setup)->geoeffnet());
    // Asked once for the read-only attempt and once for the one given up.
    EXPECT_EQ(b->dialog.gefragt, 2);
    fa->cancelClick();
}

// The booking's bill-of-material line: refused without a position; from the article made for the
// position through the pick list (ordered by sort number); from an order bill through the
// navigator's picker over the document. The picked document goes through the reference check.
TEST_P(AzistFormTest, BillOfMaterialLineAndDocumentOfTheBooking) {
    test::createSchemaTables(*db, {"artikel", "stueckliste", "stueckliste2", "adresse"});
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("24-5")}, {t("auf_nstatus"), 1111}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 1}});
    const qint64 artikel = insert("artikel", "art_nid", {{t("art_nadtid"), pos}});
    // The line with the higher sort number is inserted first. A list in order of insertion would
    // show 020 before 010 and fail the comparison below.
    insert("stueckliste", "stu_nid", {{t("stu_nartid"), artikel}, {t("stu_cpos"), t("020")}, {t("stu_nsort"), 2}, {t("stu_cartbez"), t("Blech")}});
    const qint64 rohr = insert("stueckliste", "stu_nid",
                               {{t("stu_nartid"), artikel}, {t("stu_cpos"), t("010")}, {t("stu_nsort"), 1}, {t("stu_cartbez"), t("Rohr")}});
    QStringList gefragt;
    qint64 npos = 0;
    // Replaces the navigator's picker. It notes type and id of each request and answers with the
    // document and the current value of npos, which the test changes between calls to play
    // different picks.
    nav::registerSubsystem(t("hauptfrm"), [&](const QVariantMap& args, QVariantMap& a) {
        gefragt << t("%1/%2").arg(args.value(t("typ")).toInt()).arg(args.value(t("id")).toLongLong());
        a[t("nnummer")] = auftrag;
        a[t("npos")] = npos;
        return true;
    });
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    f->hinzufuegen();
    db::Cursor& c = f->buchungen();
    c.setValue(t("ist_nart"), 2);
    // The new booking has no position yet, so there is no bill to choose from and a message is all
    // that happens.
    f->stuecklistenzeileWaehlen();
    EXPECT_EQ(messages.shownTexts().last(), t("Keine Position zugeordnet"));

    // The document picker: position and document through the typed-reference check.
    npos = pos;
    f->dokumentWaehlen();
    EXPECT_EQ(c.value(t("ist_nadtid")).toInt(), pos);
    EXPECT_EQ(c.value(t("ist_naufid")).toInt(), auftrag);
    // Document number and position number, joined by a slash: 24-5 and 1.
    EXPECT_EQ(f->referenz->text(), t("24-5/1"));

    QStringList gezeigt;
    // Has to be set up before the call that opens the dialog, since that call returns only after
    // the dialog is closed. The helper reads the position numbers from column 1, ticks the first
    // row and confirms.
    test::whenModalOpens([&](QWidget* d) {
        auto* w = qobject_cast<frame::AuswahlWindow*>(d);
        ASSERT_NE(w, nullptr);
        for (int r = 0; r < w->grid()->model()->rowCount(); ++r)
            gezeigt << w->grid()->model()->index(r, 1).data().toString();
        w->grid()->model()->setData(w->grid()->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        w->ok();
    });
    f->stuecklistenzeileWaehlen();
    EXPECT_EQ(gezeigt, (QStringList{t("010"), t("020")}));
    EXPECT_EQ(c.value(t("ist_nstuid")).toInt(), rohr);
    EXPECT_EQ(f->stuecklistenPos->text(), t("010"));

    // With an order bill of material the navigator picks the line.
    insert("stueckliste2", "st2_nid", {{t("st2_nadtid"), pos}});
    const qint64 auftragszeile = insert("stueckliste", "stu_nid", {{t("stu_cpos"), t("030")}});
    npos = auftragszeile;
    f->stuecklistenzeileWaehlen();
    EXPECT_EQ(gefragt.last(), t("9500/%1").arg(-auftrag)) << "minus the document: the picker restricts to it";
    EXPECT_EQ(c.value(t("ist_nstuid")).toInt(), auftragszeile);
    npos = -1;  // cancelled: unchanged
    f->stuecklistenzeileWaehlen();
    EXPECT_EQ(c.value(t("ist_nstuid")).toInt(), auftragszeile);
    // The first request came from dokumentWaehlen(): type 1111, the status given to the order
    // above, and id 0.
    EXPECT_EQ(gefragt.first(), t("1111/0"));
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    nav::registerSubsystem(t("hauptfrm"), {});
    f->cancelClick();
}

// The navigator's picker of order bills, opened from a booking on a position that has one, lists
// the bills of the booking's document only, and leaves the parent-form mark as it was.
TEST_P(AzistFormTest, TheOrderBillPickerListsTheBookedDocumentsBills) {
    test::createSchemaTables(*db, {"artikel", "stueckliste", "stueckliste2", "adresse", "columnsort", "papierkorb"});
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    const auto beleg = [&](const char* nr) { return insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t(nr)}, {t("auf_nstatus"), 11}}); };
    const qint64 auftrag = beleg("24-5"), fremd = beleg("24-6");
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 1}});
    const qint64 pos2 = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 2}});
    const qint64 pos3 = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), fremd}, {t("adt_npos"), 1}});
    const auto stueckliste = [&](qint64 p, qint64 a) { return insert("stueckliste2", "st2_nid", {{t("st2_nadtid"), p}, {t("st2_naufid"), a}}); };
    // The two bills hang on different positions of the same document. Both are expected in the
    // list, so the restriction goes by document and not by the booked position.
    const qint64 eigene = stueckliste(pos, auftrag), zweite = stueckliste(pos2, auftrag);
    stueckliste(pos3, fremd);
    app::registerNavigatorSubsystems();
    app::registerLookupServices(*db, t(MIVO_SHIPPED_MENUBAUM), nullptr);
    app::registerListBuilder();
    // Remembered before the picker opens, to be compared once it has closed.
    const QString eltern = frame::appContext().nav.cparentform;

    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    f->hinzufuegen();
    // The reference is written straight into the booking's record, so no document has to be picked
    // first.
    db::Cursor& c = f->buchungen();
    c.setValue(t("ist_nart"), 2);
    c.setValue(t("ist_nadtid"), pos);
    c.setValue(t("ist_naufid"), auftrag);
    // The "..." beside "Pos Stückliste", as a user clicks it.
    QPushButton* waehlen = nullptr;
    // The button is found by its tooltip, so changing that text in the form breaks this search.
    for (auto* b : f->findChildren<QPushButton*>())
        if (b->toolTip() == t("Stücklistenposition wählen"))
            waehlen = b;
    ASSERT_TRUE(waehlen);
    const test::PickerListe liste = test::pickerListe([&] { QTest::mouseClick(waehlen, Qt::LeftButton); }, t("Produktion"), t("AST"));
    ASSERT_TRUE(liste.geoeffnet) << messages.shownTexts().join(t(" | ")).toStdString();
    EXPECT_EQ(liste.gelistet, (std::vector<qint64>{eigene, zweite}));
    EXPECT_EQ(frame::appContext().nav.cparentform, eltern);
    EXPECT_EQ(c.value(t("ist_nstuid")).toInt(), 0) << "nothing picked";
    // These hooks are global and were set up with this test's database. They are emptied so that
    // nothing later calls into them.
    navigator::setListBuilder({});
    ui::setLookupTypeSource({});
    ui::setLookupPicker({});
    ui::setLookupEntryOpener({});
    for (const char* name : {"ordner", "auftragsbestand", "anrufen", "hauptfrm", "lieferantenauswahl"})
        nav::registerSubsystem(t(name), {});
    f->cancelClick();
}

// "Fehlzeit" offers the absence kinds (cost centres of a kind above 1) by number or name; the
// kind typed decides the booking's kind, stored by OK. A productive cost centre is not offered.
TEST_P(AzistFormTest, AbsenceKindTypedIntoFehlzeitIsBookedByOk) {
    const test::Nachschlagetypen typen;
    const qint64 krank = insert("kostst", "kos_nid", {{t("kos_nr"), t("40")}, {t("kos_cbez"), t("Krankheit")}, {t("kos_ntyp"), 4}});
    const qint64 urlaub = insert("kostst", "kos_nid", {{t("kos_nr"), t("20")}, {t("kos_cbez"), t("Urlaub")}, {t("kos_ntyp"), 2}});
    insert("kostst", "kos_nid", {{t("kos_nr"), t("10")}, {t("kos_cbez"), t("Fertigung")}, {t("kos_ntyp"), 1}});
    // "40" finds the cost centre of type 4 and makes the booking kind 10. "url" finds "Urlaub"
    // regardless of case, type 2, and makes it kind 9. "Fert" matches one of type 1, so the value
    // stays 0 and the kind stays 2.
    const struct {
        const char* getippt;
        qint64 fehlzeit;
        int art;
    } faelle[] = {{"40", krank, 10}, {"url", urlaub, 9}, {"Fert", 0, 2}};
    int tag = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        const qint64 id = arbeitstag(personId, kMittwoch.addDays(7 * tag++), "08:00", "16:30", 0.5);
        // The booking starts as kind 2, so a 9 or 10 after OK can come only from the entry typed
        // here.
        const qint64 buchung = insert("istzeit", "ist_nid", {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2},
                                                             {t("ist_nte"), 8.0}});
        {
            auto f = form(id);
            ASSERT_TRUE(f->geoeffnet());
            ASSERT_TRUE(f->fehlzeit->isEnabled());
            test::tippen(f->fehlzeit->textBox(), t(fall.getippt));
            EXPECT_EQ(f->fehlzeit->value(), fall.fehlzeit);
            ASSERT_TRUE(f->okClick());
        }
        EXPECT_EQ(scalar(t("SELECT \"ist_nkosid2\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {buchung}).toLongLong(), fall.fehlzeit);
        EXPECT_EQ(scalar(t("SELECT \"ist_nart\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {buchung}).toInt(), fall.art);
    }
    EXPECT_TRUE(messages.shownTexts().filter(t("keine Tabelle")).isEmpty());
}

// Runs on request only, when the variable names a target folder, and for SQLite alone, so that one
// set of pictures is made instead of one per engine.
TEST_P(AzistFormTest, PicturesOfBothAttendanceModes) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 id = arbeitstag(personId, kMittwoch, "07:30", "16:15", 0.75);
    const auto buchung = [&](const char* tabelle, int art, int von, int bis, double std, const char* bem) {
        insert(tabelle, "ist_nid",
               {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), art}, {t("ist_nte"), std},
                {t("ist_tbeginn"), time::stempel(QDateTime(kMittwoch, QTime(von, 0)))},
                {t("ist_ddatum"), time::stempel(QDateTime(kMittwoch, QTime(bis, 0)))}, {t("ist_mbem"), t(bem)}});
    };
    // Both tables receive the same bookings, so the two pictures differ in the mode and not in the
    // data.
    for (const char* tabelle : {"istzeit", "istzeit2"}) {
        buchung(tabelle, 2, 8, 12, 4, "Schweißen Rahmen");
        buchung(tabelle, 2, 12, 15, 3, "Montage");
        // A booking of kind 1 with equal start and end and no hours, next to the two finished
        // ones.
        buchung(tabelle, 1, 15, 15, 0, "Prüfung läuft");
    }
    for (const bool neu : {false, true}) {
        frame::saveglobsetting(t("NeueAWL"), neu ? t("1") : t("0"));
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        f->move(0, 0);
        // A fixed position and size keep the pictures comparable from one run to the next.
        f->resize(1200, 760);
        test::bildschirmfoto(QDir(ordner).filePath(neu ? t("azist_neu.png") : t("azist_klassisch.png")));
        f->cancelClick();
    }
    frame::saveglobsetting(t("NeueAWL"), t("0"));
}

// Tab walks the header, the booking list, the booking's fields and the buttons in the order
// they stand on the form; the look-up boxes take the focus in their text.
TEST_P(AzistFormTest, TabWalksTheFormInTheOrderOfItsParts) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    insert("istzeit", "ist_nid", {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), 4.0},
                                  {t("ist_tbeginn"), time::stempel(QDateTime(kMittwoch, QTime(8, 0)))},
                                  {t("ist_ddatum"), time::stempel(QDateTime(kMittwoch, QTime(12, 0)))}});
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    // Also names parts that the expected walk does not contain, such as schicht, beginnZeit,
    // bOeffnen and bUeberstunden. If Tab ever stopped on one of them, its name would appear in the
    // result and fail the comparison.
    const std::vector<std::pair<QWidget*, const char*>> teile = {
        {f->von, "von"}, {f->bis, "bis"}, {f->am, "am"}, {f->pausen, "pausen"}, {f->fahrzeit, "fahrzeit"}, {f->spesen, "spesen"},
        {f->stunden, "stunden"}, {f->unbezahlt, "unbezahlt"}, {f->schicht, "schicht"}, {f->liste, "liste"},
        {f->fehlzeit, "fehlzeit"}, {f->kostenstelle, "kostenstelle"}, {f->kostenart, "kostenart"}, {f->lohnart, "lohnart"},
        {f->bStunden, "bStunden"}, {f->bemerkung, "bemerkung"}, {f->weiterbelasten, "weiterbelasten"},
        {f->beginnDatum, "beginnDatum"}, {f->beginnZeit, "beginnZeit"}, {f->endeDatum, "endeDatum"}, {f->endeZeit, "endeZeit"},
        {f->bPause, "bPause"}, {f->arbeitsschritt, "arbeitsschritt"}, {f->referenz, "referenz"}, {f->bDokument, "bDokument"},
        {f->bOeffnen, "bOeffnen"}, {f->teiler, "teiler"}, {f->begonnen, "begonnen"}, {f->beendet, "beendet"},
        {f->stuecklistenPos, "stuecklistenPos"}, {f->bStueckliste, "bStueckliste"}, {f->uhrzeitenErfassen, "uhrzeitenErfassen"},
        {f->bZurueck, "<"}, {f->bVor, ">"}, {f->bHinzufuegen, "Hinzufügen"}, {f->bKopieren, "Kopieren"}, {f->bLoeschen, "löschen"},
        {f->bVortag, "Vortag"}, {f->bSpeichern, "Speichern"}, {f->bParallel, "Parallel"}, {f->bUeberstunden, "Überstunden"},
        {f->bTagLoeschen, "Tag löschen"}, {f->bZeitbuchungen, "Zeitbuchungen"}};
    // The focus may sit on a widget inside a part, as in the look-up boxes. The search climbs from
    // there through the parents until it meets a listed part, and gives nullptr when it reaches
    // the form.
    const auto teil = [&](QWidget* w) -> const char* {
        for (QWidget* x = w; x && x != f.get(); x = x->parentWidget())
            for (const auto& [p, name] : teile)
                if (p == x)
                    return name;
        return nullptr;
    };
    ASSERT_TRUE(test::fokussieren(f->von));
    QStringList gegangen;
    // The limit of 80 steps ends the loop even if the focus never returns to the first field.
    for (int i = 0; i < 80; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        // Several stops in a row within the same part count once. Stops outside the listed parts
        // are passed over without a trace.
        if (const char* name = teil(w); name && (gegangen.isEmpty() || gegangen.last() != t(name)))
            gegangen << t(name);
        QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == f->von)
            break;
    }
    EXPECT_EQ(gegangen.join(t(", ")),
              t("von, bis, am, pausen, fahrzeit, spesen, stunden, unbezahlt, liste, fehlzeit, kostenstelle, kostenart, lohnart, "
                "bStunden, bemerkung, beginnDatum, endeDatum, bPause, referenz, bDokument, teiler, begonnen, stuecklistenPos, "
                "bStueckliste, uhrzeitenErfassen, <, >, Hinzufügen, Kopieren, löschen, Vortag, Speichern, Parallel, Tag löschen, "
                "Zeitbuchungen"));
    f->cancelClick();
}

// "Kopieren" saves the day and appends a copy of the chosen booking on it; without a booking it
// says so. "Öffnen" opens the booking's order, or the order of its position.
TEST_P(AzistFormTest, CopyAndOpenOfTheChosenBooking) {
    test::createSchemaTables(*db, {"adresse"});
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("24-7")}});
    // The booking below carries this position but no order of its own, so "Öffnen" has to find the
    // order through the position.
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 1}});
    insert("istzeit", "ist_nid", {{t("ist_naziid"), id}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), 4.0},
                                  {t("ist_mbem"), t("Montage")}, {t("ist_nadtid"), pos},
                                  {t("ist_tbeginn"), time::stempel(QDateTime(kMittwoch, QTime(8, 0)))},
                                  {t("ist_ddatum"), time::stempel(QDateTime(kMittwoch, QTime(12, 0)))}});
    QList<QVariantList> geoeffnet;
    // Takes the place of the order form and records the arguments of each call. It refers to a
    // local list and is therefore unregistered further down.
    nav::registerEntryForm(t("auftrag"), [&](const nav::EntryFormCall& c) {
        geoeffnet << c.args;
        return true;
    });
    {
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        f->buchungWaehlen(0);
        QTest::mouseClick(f->bOeffnen, Qt::LeftButton);
        EXPECT_EQ(geoeffnet, QList<QVariantList>{{auftrag}});
        // Kept to tell the original from the copy, as the copy becomes the current booking.
        const qint64 vorlage = f->buchungen().id();
        // Puts the focus elsewhere first, so that finding it in the reference box afterwards
        // proves that copying moved it there.
        ASSERT_TRUE(test::fokussieren(f->von));
        QTest::mouseClick(f->bKopieren, Qt::LeftButton);
        EXPECT_EQ(f->liste->topLevelItemCount(), 2);
        EXPECT_NE(f->buchungen().id(), vorlage);
        EXPECT_EQ(f->buchungen().value(t("ist_mbem")).toString(), t("Montage"));
        EXPECT_EQ(f->buchungen().value(t("ist_naziid")).toInt(), id);
        EXPECT_EQ(f->referenz, QApplication::focusWidget());
        ASSERT_TRUE(f->okClick());
    }
    // Limited to kind 2, because the come and go bookings that saving adds would otherwise be
    // counted too.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit WHERE ist_naziid = ? AND ist_nart = 2 AND ist_mbem = 'Montage' AND ist_nte = 4"),
                     {id})
                  .toInt(),
              2);
    nav::unregisterEntryForm(t("auftrag"));

    auto leer = form(arbeitstag(personId, kMittwoch.addDays(1), "08:00", "16:30", 0.5));
    ASSERT_TRUE(leer->geoeffnet());
    QTest::mouseClick(leer->bKopieren, Qt::LeftButton);
    EXPECT_EQ(messages.shownTexts().last(), t("Bitte wählen Sie erst einen Datensatz aus"));
    // Copying with nothing chosen must not add an empty booking.
    EXPECT_EQ(leer->liste->topLevelItemCount(), 0);
    leer->cancelClick();
}

// A user who books his own time only keeps hours, travel, expenses and absence locked, and
// sees no booking times, day arrows or booking list button.
TEST_P(AzistFormTest, OwnTimeUsersSeeOnlyTheirBookings) {
    const qint64 id = arbeitstag(personId, kMittwoch, "08:00", "16:30", 0.5);
    // The flag is set just while the form is built and shown. It is global, so it is cleared
    // before the first ASSERT, which could otherwise end the test with the flag still on.
    frame::appContext().user.lzeitselber = true;
    auto f = form(id);
    frame::appContext().user.lzeitselber = false;
    ASSERT_TRUE(f->geoeffnet());
    for (QWidget* w : std::vector<QWidget*>{f->stunden, f->fahrzeit, f->spesen, f->fehlzeit})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Hidden and not merely disabled. The form has been shown by the helper, so isVisible() being
    // false means that the part itself is hidden.
    for (QWidget* w : std::vector<QWidget*>{f->beginnDatum, f->beginnZeit, f->endeDatum, f->endeZeit, f->bPause,
                                                      f->uhrzeitenErfassen, f->bZurueck, f->bVor, f->bZeitbuchungen})
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    // The counter-check: the start time stays editable and bookings can still be added, so the
    // form as a whole is not locked.
    EXPECT_TRUE(f->von->isEnabled());
    EXPECT_TRUE(f->bHinzufuegen->isVisible());
    f->cancelClick();
}

// Runs each test of the fixture once per available engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, AzistFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
