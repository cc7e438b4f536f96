// The project day: its hours, line hours and kinds, the opening of a stored and a new day, the
// date check, the lines OK moves, the stamps; the form offscreen with its OK questions and the
// day form's hand-over in the project manner.
#include "tests/time/project/ProjektTenant.h"

#include "app/WorkingDayForms.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "time/project/Projekttag.h"
#include "time/project/forms/ProjekttagForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseComboText.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace mivo;
using mivo::test::t;
using namespace mivo::time::project;

namespace {

// A working day with no holiday entered. Adding 1 gives a Thursday, adding 7 the next Wednesday,
// on which the model has the same hours.
const QDate kMittwoch(2024, 6, 5);

TEST(Projekttagesrechnung, HoursOfTheDayAndOfALine) {
    struct Fall {
        const char* von;
        const char* bis;
        double pause, stunden;
    };
    // 07:00 to 16:00 is 9 hours, less 0.75 gives 8.25. An end before the start counts as the next
    // day: 22:00 to 06:00 is 8 hours, less 0.5 gives 7.5. An empty time or an impossible one such
    // as 25:00 gives 0.
    for (const Fall& f : {Fall{"07:00", "16:00", 0.75, 8.25}, Fall{"22:00", "06:00", 0.5, 7.5}, Fall{"", "16:00", 0, 0},
                          Fall{"07:00", "25:00", 0, 0}})
        EXPECT_DOUBLE_EQ(tagesstunden(t(f.von), t(f.bis), f.pause), f.stunden) << f.von << "-" << f.bis;
    const QDateTime beginn(kMittwoch, QTime(8, 0, 0));
    // The exact span is 269 minutes and 40 seconds; it counts as 270 minutes, 4.5 hours, less the
    // break of 0.25.
    EXPECT_DOUBLE_EQ(zeilenstunden(beginn, QDateTime(kMittwoch, QTime(12, 29, 40)), 0.25), 4.25);  // 270 minutes
    // Without an end the result is 0, not the break as a negative number.
    EXPECT_DOUBLE_EQ(zeilenstunden(beginn, QDateTime(), 0.25), 0);
    // Pairs of cost centre type and the booking kind it leads to. Types 0, 1 and 9 have no kind of
    // their own here and give 0.
    const std::pair<int, int> arten[] = {{2, 9}, {4, 10}, {6, 11}, {7, 12}, {8, 13}, {3, 14}, {5, 15}, {1, 0}, {0, 0}, {9, 0}};
    for (const auto& [typ, art] : arten)
        EXPECT_EQ(artNachKostenart(typ, 0), art) << typ;
}

// Gives each test one person with a working-time model and two cost types, a productive one and
// one for leave, each tied to its own cost centre. The person's own cost type is the productive
// one.
class ProjekttagTest : public test::ProjektTenant {
protected:
    void SetUp() override {
        ProjektTenant::SetUp();
        // 07:00 to 16:00 is 9 hours against a target of 8, so a new day from this model starts
        // with a break of 1 hour.
        personId = person("Huber", modell("Tag", {{8, "07:00", "16:00", 8}}));
        kostenstelle = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Montage")}, {t("kos_ntyp"), 1}});
        // Type 2 is what turns a line with this centre's cost type into kind 9.
        urlaub = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Urlaub")}, {t("kos_ntyp"), 2}});
        gruppe = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Montage")}, {t("grp_nkosid"), kostenstelle}});
        urlaubsgruppe = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Urlaub")}, {t("grp_nkosid"), urlaub}});
        // The person is created before the cost type exists, so the link is written afterwards.
        db->exec(t("UPDATE \"person\" SET \"per_ngrpid\" = ? WHERE \"per_nid\" = ?"), {gruppe, personId});
    }
    // hinzufuegen makes the new line the current one, and the values go into that line. Once it
    // has hours it no longer counts as empty, so the next hinzufuegen starts another line instead
    // of reusing it.
    qint64 zeile(Projekttag& tag, double stunden) {
        tag.hinzufuegen();
        tag.zeilen().setValue(t("ist_nte"), stunden);
        tag.zeilen().setValue(t("ist_nkosid"), kostenstelle);
        return tag.zeilen().id();
    }
    const test::Nachschlagetypen typen;
    qint64 personId = 0, kostenstelle = 0, urlaub = 0, gruppe = 0, urlaubsgruppe = 0;
};

TEST_P(ProjekttagTest, NewDayFromTheModelAndItsFigures) {
    auto s = session();
    Projekttag tag(*s);
    // Id 0 asks for a new day of the given date and person; a stored day is opened by its id
    // alone, with an empty date and person 0.
    ASSERT_EQ(tag.oeffnen(0, kMittwoch, personId), Projekttag::Oeffnung::Geoeffnet);
    EXPECT_EQ(tag.tag().value(t("azi_cvon")).toString(), t("07:00"));
    EXPECT_EQ(tag.tag().value(t("azi_cbis")).toString(), t("16:00"));
    EXPECT_DOUBLE_EQ(tag.tag().value(t("azi_npause")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(tag.soll(), 8);
    tag.tag().setValue(t("azi_npause"), 0.75);
    EXPECT_DOUBLE_EQ(tag.stunden(), 8.25);
    // A new line takes the person's cost type and the one productive cost centre.
    tag.hinzufuegen();
    EXPECT_EQ(tag.zeilen().value(t("ist_ngrpid")).toInt(), gruppe);
    EXPECT_EQ(tag.zeilen().value(t("ist_nkosid")).toInt(), kostenstelle);
    // The hours are set before the next line is added, because an empty line would be handed out
    // again.
    tag.zeilen().setValue(t("ist_nte"), 5.0);
    zeile(tag, 4.5);
    // The sums are read after the refresh: 5 + 4.5 = 9.5 booked. Overtime is counted against the
    // model's 8 hours and not the 8.25 present, so it is 1.5.
    tag.auffrischen();
    EXPECT_DOUBLE_EQ(tag.ist(), 9.5);
    EXPECT_DOUBLE_EQ(tag.tag().value(t("azi_nstueber")).toDouble(), 1.5);
    int gefragt = 0;
    // The three callbacks are the questions for holiday, weekend and deviating hours. The first
    // two stay empty because this date is neither; the third counts its calls and answers yes.
    ASSERT_TRUE(tag.vorSpeichern({{}, {}, [&] { return ++gefragt > 0; }}));
    EXPECT_EQ(gefragt, 1);  // 9.50 booked against 8.25 present
    // vorSpeichern checks and prepares the day; the rows reach the database with commitAll, so it
    // has to come second.
    ASSERT_TRUE(s->commitAll().ok);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT \"azi_nstueber\" FROM \"arbeitszeitist\" WHERE \"azi_nid\" = ?"), {tag.tag().id()}).toDouble(), 1.5);
    EXPECT_EQ(anzahl("istzeit", t("\"ist_naziid\" = ?"), {tag.tag().id()}), 2);
}

TEST_P(ProjekttagTest, QuestionsAnsweredNoSaveNothing) {
    struct Fall {
        QDate tag;
        double zeilen;
        const char* frage;
    };
    // 3 October 2024 is a Thursday, so this case meets the holiday question without the weekend
    // one.
    feiertag(QDate(2024, 10, 3));
    // Each case is built to raise one question. Holiday and Saturday have 8 hours present and 8
    // booked, so nothing deviates; the Wednesday has 8.25 present against 8 booked.
    for (const Fall& f : {Fall{QDate(2024, 10, 3), 8, "feiertag"}, Fall{QDate(2024, 6, 8), 8, "wochenende"},
                          Fall{kMittwoch, 5 + 3, "abweichung"}}) {
        // Each case gets its own session, so the unsaved day of the case before can't reach this
        // one.
        auto s = session();
        Projekttag tag(*s);
        tag.oeffnen(0, f.tag, personId);
        // The times are set by hand, so that all three dates have the same 9 hours before the
        // break, whatever the model gives them.
        tag.tag().setValue(t("azi_cvon"), t("07:00"));
        tag.tag().setValue(t("azi_cbis"), t("16:00"));
        // The comparison goes through std::string because two const char pointers would be
        // compared by address.
        tag.tag().setValue(t("azi_npause"), f.frage == std::string("abweichung") ? 0.75 : 1.0);
        zeile(tag, f.zeilen);
        QString gestellt;
        // Builds a question that notes its own name and answers no. The name is captured by value,
        // since the returned lambda outlives the call that made it.
        const auto nein = [&](const char* name) { return [&gestellt, name] { gestellt = t(name); return false; }; };
        EXPECT_FALSE(tag.vorSpeichern({nein("feiertag"), nein("wochenende"), nein("abweichung")})) << f.frage;
        EXPECT_EQ(gestellt, t(f.frage));
        // The line carries the day's date at midnight, although zeile sets none, and it does so
        // even when saving was refused.
        EXPECT_EQ(QDateTime(tag.zeilen().value(t("ist_ddatum")).toDateTime()), QDateTime(f.tag, QTime(0, 0)));
    }
    // Checked after all cases: a single no is enough to keep the day out of the database.
    EXPECT_EQ(anzahl("arbeitszeitist"), 0);
}

TEST_P(ProjekttagTest, SecondDayOfADateIsRefusedAndAChangedDateMovesTheHourLines) {
    const qint64 vorhanden = arbeitstag(personId, kMittwoch, "07:00", "16:00", 1);
    auto s = session();
    Projekttag tag(*s);
    tag.oeffnen(0, kMittwoch, personId);
    EXPECT_FALSE(tag.datum().isValid());  // the person has that day: the date is left open
    // A refused date returns false and leaves the former state, here still no date.
    EXPECT_FALSE(tag.datumSetzen(kMittwoch));
    EXPECT_FALSE(tag.datum().isValid());
    ASSERT_TRUE(tag.datumSetzen(kMittwoch.addDays(1)));
    // The target is taken from the model for the newly set date.
    EXPECT_DOUBLE_EQ(tag.soll(), 8);
    // Ends the first session without commitAll, so this new day is never written. tag works on
    // that session and must not be used from here on.
    s.reset();

    auto s2 = session();
    Projekttag alt(*s2);
    ASSERT_EQ(alt.oeffnen(vorhanden, {}, 0), Projekttag::Oeffnung::Geoeffnet);
    const qint64 stunden = zeile(alt, 8);
    alt.hinzufuegen();
    // The second line gets kind 12 and a date of its own, while the first stays an hour line. This
    // is the difference that decides which of them moves with the day.
    alt.zeilen().setValue(t("ist_nart"), 12);
    alt.zeilen().setValue(t("ist_nte"), 1.0);
    alt.zeilen().setValue(t("ist_ddatum"), QDateTime(kMittwoch, QTime(0, 0)));
    const qint64 unbezahlt = alt.zeilen().id();
    ASSERT_TRUE(alt.datumSetzen(kMittwoch.addDays(7)));
    // A day of 8 hours with 8 + 1 booked deviates, so the third question has to be answered yes
    // for the save to go on.
    ASSERT_TRUE(alt.vorSpeichern({{}, {}, [] { return true; }}));
    ASSERT_TRUE(s2->commitAll().ok);
    // Only the first ten characters, yyyy-MM-dd, are compared, so the time part of the stored
    // value doesn't matter.
    const auto datum = [&](qint64 id) {
        return scalar(t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {id}).toString().left(10);
    };
    // The hour line has moved to 12 June with the day, the line of kind 12 has stayed on 5 June.
    EXPECT_EQ(datum(stunden), kMittwoch.addDays(7).toString(Qt::ISODate));
    EXPECT_EQ(datum(unbezahlt), kMittwoch.toString(Qt::ISODate));
    auto s3 = session();
    EXPECT_EQ(Projekttag(*s3).oeffnen(vorhanden + 1000, {}, 0), Projekttag::Oeffnung::NichtGefunden);
}

TEST_P(ProjekttagTest, EmptyLineIsReusedAndACostTypeSetsCentreAndKind) {
    auto s = session();
    Projekttag tag(*s);
    tag.oeffnen(0, kMittwoch, personId);
    db->exec(t("INSERT INTO \"kostst\" (\"kos_nid\", \"kos_ntyp\") VALUES (999, 1)"));  // two productive centres: none taken
    tag.hinzufuegen();
    const qint64 erste = tag.zeilen().id();
    EXPECT_EQ(tag.zeilen().value(t("ist_nkosid")).toInt(), 0);
    tag.hinzufuegen();
    // The first line has nothing entered yet, so it is handed out again and the day keeps a single
    // visible line.
    EXPECT_EQ(tag.zeilen().id(), erste);
    EXPECT_EQ(tag.sichtbareZeilen().size(), 1u);
    tag.zeilen().setValue(t("ist_ngrpid"), urlaubsgruppe);
    // Run after the cost type is set: it takes the centre from the cost type's row, and the kind
    // follows from that centre's type, here 2 to 9.
    tag.kostenartGewaehlt();
    EXPECT_EQ(tag.zeilen().value(t("ist_nkosid")).toInt(), urlaub);
    EXPECT_EQ(tag.zeilen().value(t("ist_nart")).toInt(), 9);
    tag.zeilen().setValue(t("ist_tbeginn"), QDateTime(kMittwoch, QTime(8, 0)));
    tag.zeilen().setValue(t("ist_ddatum"), QDateTime(kMittwoch, QTime(12, 29, 40)));
    tag.zeilen().setValue(t("ist_npause"), 0.25);
    // Recomputes the line's hours from start, end and break, with the same figures as in the
    // calculation test: 4.5 less 0.25.
    tag.zeilenzeitGeaendert();
    EXPECT_DOUBLE_EQ(tag.zeilen().value(t("ist_nte")).toDouble(), 4.25);
    tag.hinzufuegen();
    // The line now has hours, so a really new one is added.
    EXPECT_NE(tag.zeilen().id(), erste);
}

TEST_P(ProjekttagTest, StampsAreTheFirstComeAndTheLastGoAfterIt) {
    // A stamp has two times: zeit is the booked one, erstellt the one it was created at. They
    // differ by seconds here to show that stempelzeiten returns the creation time.
    const auto stempelung = [&](int art, const QDateTime& zeit, const QDateTime& erstellt) {
        buchung(personId, art, {}, zeit, 0, {{t("ist_derst"), time::stempel(erstellt)}});
    };
    const QDateTime morgen(kMittwoch, QTime(7, 0));
    // Two comes on one day, 07:00 and 08:00; the earlier one wins.
    stempelung(7, morgen, morgen.addSecs(5));
    stempelung(7, morgen.addSecs(3600), morgen.addSecs(3605));
    stempelung(8, QDateTime(kMittwoch, QTime(6, 0)), QDateTime(kMittwoch, QTime(6, 0)));  // before the come: not taken
    Stempel st = stempelzeiten(*db, personId, kMittwoch);
    EXPECT_EQ(st.kommt, morgen.addSecs(5));
    EXPECT_FALSE(st.geht.isValid());
    // Without a go on the day the next day's latest one is taken (a night shift).
    stempelung(8, QDateTime(kMittwoch.addDays(1), QTime(5, 0)), QDateTime(kMittwoch.addDays(1), QTime(5, 0, 3)));
    st = stempelzeiten(*db, personId, kMittwoch);
    EXPECT_EQ(st.geht, QDateTime(kMittwoch.addDays(1), QTime(5, 0, 3)));
    // Friday has no come of its own, and Thursday's go doesn't make one.
    EXPECT_FALSE(stempelzeiten(*db, personId, kMittwoch.addDays(2)).kommt.isValid());
}

// A user outside the personnel department keeps the date of a dated day, but gives a second new
// day of a date its own date: typed, checked against the person's days and saved by OK.
TEST_P(ProjekttagTest, ASecondNewDayGetsItsDateFromAnyUser) {
    frame::appContext().tenant.database = db.get();
    frame::appContext().user.nuserlogin = kUser;
    frame::appContext().user.lpersonalabteilung = false;
    const qint64 vorhanden = arbeitstag(personId, kMittwoch, "07:00", "16:00", 1);
    {
        forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), vorhanden, {}, personId);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        // This user may not change the date of a stored day, so the field is locked.
        EXPECT_FALSE(f.datum->isEnabled());
        EXPECT_FALSE(f.von->isEnabled());  // not today
        f.cancelClick();
    }
    // The same person and date as the stored day, but with id 0: the new day opens without a date,
    // and the field must be enabled even for this user, or the day could never get one.
    forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), 0, kMittwoch, personId);
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    ASSERT_TRUE(f.datum->isEnabled());
    test::tippen(f.datum, kMittwoch.toString(t("dd.MM.yyyy")));
    // The typed date is checked against the person's stored days at once, not only on OK, and the
    // day stays without a date.
    EXPECT_EQ(messages.shownTexts().last(), t("Tag ist bereits vorhanden"));
    EXPECT_FALSE(f.tag().datum().isValid());
    const QDate donnerstag = kMittwoch.addDays(1);
    test::tippen(f.datum, donnerstag.toString(t("dd.MM.yyyy")));
    EXPECT_EQ(f.tag().datum(), donnerstag);
    EXPECT_EQ(f.stunden->text(), t("8,00"));  // the model's day for the new date
    // The answer has to be queued before okClick, because the question is raised and answered
    // inside that call.
    messages.answerMessage(frame::ResultYes);  // no hours booked against 8 present
    ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(t("|")).toStdString();
    EXPECT_EQ(anzahl("arbeitszeitist", t("\"azi_nperid\" = ? AND \"azi_ddatum\" = ?"), {personId, donnerstag}), 1);
}

TEST_P(ProjekttagTest, FormAsksBeforeOkAndTheDayFormHandsOverInTheProjectManner) {
    frame::appContext().tenant.database = db.get();
    frame::appContext().nav.akt_nuser = int(personId);
    frame::appContext().user.nuserlogin = 1;
    {
        forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), 0, kMittwoch, personId);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(f.stunden->text(), t("8,00"));
        // A changed break recomputes the hours present at once: 9 less 0.75 is 8.25.
        test::tippen(f.pause, t("0,75"));
        EXPECT_EQ(f.stunden->text(), t("8,25"));
        QTest::mouseClick(f.hinzufuegenKnopf, Qt::LeftButton);
        test::tippen(f.zStunden, t("5"), Qt::Key_Return);  // Enter adds the next line
        EXPECT_EQ(f.zeilen->rowCount(), 2);
        // Enter has made the second line current, so the 3 goes there and the sum becomes 5 + 3 =
        // 8.
        test::tippen(f.zStunden, t("3"));
        EXPECT_EQ(f.ist->text(), t("8,00"));
        // 8 hours booked against 8.25 present raise the deviation question. After No nothing is
        // stored and the form stays usable, so the same form can be confirmed with Yes below.
        messages.answerMessage(frame::ResultNo);
        EXPECT_FALSE(f.okClick());
        EXPECT_TRUE(messages.shownTexts().join(t("|")).contains(t("stimmt nicht mit der Gesamtstundenanzahl")));
        EXPECT_EQ(anzahl("arbeitszeitist"), 0);
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(f.okClick());
    }
    EXPECT_EQ(anzahl("arbeitszeitist"), 1);
    EXPECT_EQ(anzahl("istzeit"), 2);

    // The day form's callers open the project day form once the installation records by projects.
    app::registerWorkingDayForms();
    frame::saveglobsetting(t("projektzeiterfassung"), t("1"));
    const qint64 id = scalar(t("SELECT \"azi_nid\" FROM \"arbeitszeitist\"")).toLongLong();
    bool gesehen = false;
    // As the dialog's own event loop runs inside openEntryForm, the look for the window is queued
    // before that call.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<forms::ProjekttagForm*>(w); p && p->isVisible()) {
                // Comparing the ids shows that the stored day was handed over and not a new one
                // opened.
                gesehen = p->tag().tag().id() == id;
                p->cancelClick();
            }
    });
    EXPECT_TRUE(nav::openEntryForm({t("azist"), {id}}));
    EXPECT_TRUE(gesehen);
    // Switches the project manner off again, so the setting doesn't outlast the part that needs
    // it.
    frame::saveglobsetting(t("projektzeiterfassung"), t("0"));
}

// A line's project and cost type are typed into their lookups: projects by number (an order is
// no project), cost types by number or name; the cost type brings its centre and kind; OK stores.
TEST_P(ProjekttagTest, ProjectAndCostTypeTypedIntoTheirLookupsAreStoredByOk) {
    frame::appContext().tenant.database = db.get();
    frame::appContext().user.nuserlogin = 1;
    const qint64 projekt = auftrag("P-4711", 777);
    auftrag("A-4712", 11);
    db->exec(t("UPDATE \"stugrp\" SET \"grp_cnr\" = '20' WHERE \"grp_nid\" = ?"), {urlaubsgruppe});
    // What is typed, and the ids and kind expected in the stored line. The start of a number or
    // name is enough, and case doesn't matter for "p-4711". The order A-4712 is not accepted as a
    // project, so its line keeps project 0; "Mont" leads to the productive centre and so to kind
    // 0.
    const struct {
        const char* projekt;
        const char* kostenart;
        qint64 auftrag, gruppe, kostenstelle;
        int art;
    } faelle[] = {{"P-47", "Url", projekt, urlaubsgruppe, urlaub, 9},
                  {"p-4711", "20", projekt, urlaubsgruppe, urlaub, 9},
                  {"A-4712", "Mont", 0, gruppe, kostenstelle, 0}};
    int tag = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.projekt);
        // The cases lie a week apart, on 5, 12 and 19 June, so each has a free Wednesday with 8
        // hours and none meets the day stored before it.
        const QDate d = kMittwoch.addDays(7 * tag++);
        {
            forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), 0, d, personId);
            ASSERT_TRUE(f.geoeffnet());
            f.show();
            QTest::mouseClick(f.hinzufuegenKnopf, Qt::LeftButton);
            test::tippen(f.projekt->textBox(), t(fall.projekt));
            EXPECT_EQ(f.projekt->value(), fall.auftrag);
            test::tippen(f.kostenart->textBox(), t(fall.kostenart));
            EXPECT_EQ(f.kostenart->value(), fall.gruppe);
            // 8 hours booked match the 8 present, so OK raises no deviation question and no answer
            // has to be queued.
            test::tippen(f.zStunden, t("8"));
            EXPECT_TRUE(f.okClick()) << messages.shownTexts().join(t(" | ")).toStdString();
        }
        // The line is dated at midnight of the day. Both bounds are compared strictly, so the
        // lower one lies a second earlier, at 23:59:59 of the day before.
        const QVariantList werte = {d.startOfDay().addSecs(-1), d.addDays(1).startOfDay()};
        const qint64 zeile = scalar(t("SELECT \"ist_nid\" FROM \"istzeit\" WHERE \"ist_nperid\" = ? AND \"ist_nte\" = 8 AND \"ist_ddatum\" > ? AND "
                                      "\"ist_ddatum\" < ?"),
                                    {personId, werte[0], werte[1]})
                                 .toLongLong();
        // A query that finds no row ends up as 0; the test stops here, since the field checks
        // below would have no line to read.
        ASSERT_NE(zeile, 0);
        const auto wert = [&](const char* feld) {
            return scalar(t("SELECT \"%1\" FROM \"istzeit\" WHERE \"ist_nid\" = ?").arg(t(feld)), {zeile}).toLongLong();
        };
        EXPECT_EQ(wert("ist_naufid"), fall.auftrag);
        EXPECT_EQ(wert("ist_ngrpid"), fall.gruppe);
        EXPECT_EQ(wert("ist_nkosid"), fall.kostenstelle);
        EXPECT_EQ(wert("ist_nart"), fall.art);
    }
}

// A new day has no line: the line fields wait for "Hinzufügen", then keep what is typed into
// the new line; deleting the last line makes them wait again.
TEST_P(ProjekttagTest, LineFieldsWaitForALineAndKeepWhatIsTyped) {
    frame::appContext().tenant.database = db.get();
    frame::appContext().user.nuserlogin = 1;
    forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), 0, kMittwoch, personId);
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    // The fields that belong to the current line; they are enabled and disabled together,
    // depending on whether there is one.
    const std::vector<QWidget*> zeilenfelder = {f.projekt, f.kostenart, f.zStunden, f.spesen, f.beginn, f.ende, f.zPause, f.bemerkung};
    for (QWidget* w : zeilenfelder)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(f.hinzufuegenKnopf, Qt::LeftButton);
    for (QWidget* w : zeilenfelder)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    test::tippen(f.zStunden, t("7,5"));
    test::tippen(f.spesen, t("12,4"));
    // The hours field shows four decimals after it is left, while the sum below shows two; the
    // line itself holds the plain number 7.5.
    EXPECT_EQ(f.zStunden->text(), t("7,5000"));
    EXPECT_DOUBLE_EQ(f.tag().zeilen().value(t("ist_nte")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(f.tag().zeilen().value(t("ist_nspesen")).toDouble(), 12.4);
    EXPECT_EQ(f.ist->text(), t("7,50"));
    // Deleting asks first, so the Yes is queued before the click.
    messages.answerMessage(frame::ResultYes);
    QTest::mouseClick(f.loeschenKnopf, Qt::LeftButton);
    EXPECT_EQ(f.zeilen->rowCount(), 0);
    for (QWidget* w : zeilenfelder)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f.cancelClick();
}

TEST_P(ProjekttagTest, PictureOfTheProjectDay) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Runs for one engine only and when a folder is named, because the picture has a fixed file
    // name.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 kunde = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("STAHLBAU NORD")}});
    const qint64 projekt = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("P-2024-017")}, {t("auf_nstatus"), 777},
                                                         {t("auf_cbetreff"), t("Hallenerweiterung")}, {t("auf_nadrid"), kunde}});
    // 8.25 hours are present after the break, and the lines below book 5 + 3.25, so the picture
    // shows a day whose hours agree.
    const qint64 tag = arbeitstag(personId, kMittwoch, "07:00", "16:00", 0.75);
    const QDateTime m(kMittwoch, QTime(7, 0));
    // ist_naziid ties the stamp to the day. Its creation time differs from the booked one:
    // 07:01:02 for the come, and 16:00:20 for the go below.
    buchung(personId, 7, {}, m, 0, {{t("ist_naziid"), tag}, {t("ist_derst"), time::stempel(m.addSecs(62))}});
    buchung(personId, 8, {}, m.addSecs(9 * 3600), 0, {{t("ist_naziid"), tag}, {t("ist_derst"), time::stempel(m.addSecs(9 * 3600 + 20))}});
    // A valid date with an empty QTime is taken by Qt as midnight, so both ends are valid and are
    // written, and the hours come from the figure given.
    buchung(personId, 0, QDateTime(kMittwoch, QTime()), QDateTime(kMittwoch, QTime()), 5,
            {{t("ist_naziid"), tag}, {t("ist_naufid"), projekt}, {t("ist_ngrpid"), gruppe}, {t("ist_mbem"), t("Stützen gesetzt")}});
    buchung(personId, 9, QDateTime(kMittwoch, QTime()), QDateTime(kMittwoch, QTime()), 3.25,
            {{t("ist_naziid"), tag}, {t("ist_ngrpid"), urlaubsgruppe}});
    frame::appContext().user.nuserlogin = 1;
    forms::ProjekttagForm f(setup("azist2", forms::ProjekttagForm::kTyp), tag, {}, personId);
    ASSERT_TRUE(f.geoeffnet());
    f.move(0, 0);
    f.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("azist2.png")));
    f.cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjekttagTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
