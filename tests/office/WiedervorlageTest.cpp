// The follow-up dialog: quick choice and preselection, OK and Abbrechen, Escape and an unreadable
// time; the follow-up entries `wvl` writes and the lists `uwvl` shows, on both engines.
#include "tests/office/FollowupTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Tippen.h"

#include "office/Uwvl.h"
#include "office/Wiedervorlage.h"
#include "office/WiedervorlageEintrag.h"
#include "office/forms/WiedervorlageForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace mivo {
namespace {

using test::s;
using office::WiedervorlageFrage;
using office::WiedervorlageModell;

// A fixed moment keeps the results independent of the day the tests run. 31 January of a non-leap
// year also forces month arithmetic to shorten the day.
const QDateTime kJetzt(QDate(2025, 1, 31), QTime(10, 15));

// The proposed date picks the entry in the quick choice but must stay as it is. For 30 days "in
// einem Monat" is preselected while the date remains 2 March; actually choosing that entry would
// give 28 February.
TEST(Wiedervorlage, ProposalPreselectsItsBandWithoutMovingTheDate) {
    struct Fall {
        // Distances of 0 and 13 days match no entry and fall to the user-defined one; 14 days
        // match the two weeks.
        int tage;
        const char* eintrag;
    } const faelle[] = {{1, "morgen"},           {14, "in zwei Wochen"},       {30, "in einem Monat"}, {13, "benutzerdefiniert"},
                        {183, "in einem halben Jahr"}, {365, "in einem Jahr"}, {1095, "in drei Jahren"}, {0, "benutzerdefiniert"}};
    for (const Fall& f : faelle) {
        WiedervorlageFrage frage;
        frage.tnotify = QDateTime(kJetzt.date().addDays(f.tage), QTime(9, 30));
        const WiedervorlageModell m(frage, kJetzt, 7);
        EXPECT_EQ(office::schnellwahl().value(m.eintrag), s(f.eintrag)) << f.tage;
        EXPECT_EQ(m.datum, kJetzt.date().addDays(f.tage)) << f.tage;
        EXPECT_EQ(m.uhrzeit, s("09:30")) << f.tage;
    }
}

TEST(Wiedervorlage, QuickChoiceCountsDaysAndCalendarMonths) {
    WiedervorlageModell m({}, kJetzt, 7);
    m.uhrzeit = s("08:00");
    // Each choice counts from the current moment, not from the date shown: after 28 February, two
    // weeks lead to 14 February, which is 31 January plus 14 days.
    m.waehlen(office::schnellwahl().indexOf(s("in einem Monat")));
    EXPECT_EQ(m.datum, QDate(2025, 2, 28)) << "31 January + a month: the last of February";
    m.waehlen(office::schnellwahl().indexOf(s("in zwei Wochen")));
    EXPECT_EQ(m.datum, QDate(2025, 2, 14));
    // The user-defined entry sets the date to tomorrow, here 1 February.
    m.waehlen(office::kBenutzerdefiniert);
    EXPECT_EQ(m.datum, QDate(2025, 2, 1));
    EXPECT_EQ(m.uhrzeit, s("08:00")) << "the time is not touched";
}

TEST(Wiedervorlage, OkAbbrechenAndAnUnreadableTime) {
    WiedervorlageFrage frage;
    frage.lnotify = true;
    // Two weeks from now including the time of day, which is why 10:15 comes back in the answer.
    frage.tnotify = kJetzt.addDays(14);
    frage.cbetreff = s("Mahnung");
    WiedervorlageModell m(frage, kJetzt, 7);
    EXPECT_FALSE(m.personSichtbar()) << "no person proposed: hidden, the logged-in user taken";
    // The subject stays hidden although one was passed; the dialog test below sets nstatus to 1
    // and sees it.
    EXPECT_FALSE(m.betreffSichtbar());

    // Cancelling only builds an answer and leaves the model as it was, so the test can go on with
    // the same one.
    const office::WiedervorlageAntwort abbruch = m.abbrechen();
    EXPECT_TRUE(abbruch.labort);
    EXPECT_FALSE(abbruch.lnotify) << "whatever was proposed";

    // Switching the reminder off is not a cancel: the answer still carries date, time and person,
    // but with lnotify false.
    m.an = false;
    const auto aus = m.ok(nullptr);
    ASSERT_TRUE(aus);
    EXPECT_FALSE(aus->labort);
    EXPECT_FALSE(aus->lnotify);
    EXPECT_EQ(aus->tnotify, QDateTime(QDate(2025, 2, 14), QTime(10, 15))) << "the date and time shown";
    EXPECT_EQ(aus->nuserAuf, 7);

    // An hour out of range, a dot as separator, an empty field and plain text each give no answer
    // and a message for the user.
    for (const char* zeit : {"25:00", "9.30", "", "abc"}) {
        m.uhrzeit = s(zeit);
        QString meldung;
        EXPECT_FALSE(m.ok(&meldung)) << zeit;
        EXPECT_FALSE(meldung.isEmpty()) << zeit;
    }
    // Digits without a colon are accepted: 930 is read as 9:30. The earlier failures have not
    // spoiled the model.
    m.uhrzeit = s("930");
    ASSERT_TRUE(m.ok(nullptr));
    EXPECT_EQ(m.ok(nullptr)->tnotify.time(), QTime(9, 30));
}

class WiedervorlageDialog : public test::FollowupTenant {
protected:
    test::Nachschlagetypen typen;
};

TEST_P(WiedervorlageDialog, EscapeIsAbbrechenAndABadTimeKeepsTheDialog) {
    // Three people of kinds 0, 1 and 2. The first two can be picked or proposed; the third must
    // not be offered.
    zeile("person", {{s("per_nid"), 7}, {s("per_cname"), s("Müller")}, {s("per_nart"), 0}});
    zeile("person", {{s("per_nid"), 8}, {s("per_cname"), s("Schmidt")}, {s("per_nart"), 1}});
    zeile("person", {{s("per_nid"), 9}, {s("per_cname"), s("Mahler")}, {s("per_nart"), 2}});
    ui::FormSetup setup;
    setup.database = db.get();
    setup.formName = s("wiedervorlage");
    WiedervorlageFrage frage;
    frage.nstatus = 1;
    frage.lnotify = true;
    // Counted from the real current date, because the form is also given the real current time;
    // the distance of 14 days then selects "in zwei Wochen".
    frage.tnotify = QDateTime(QDate::currentDate().addDays(14), QTime(9, 0));
    frage.cbetreff = s("Angebot 4711");
    frage.nuserAuf = 8;
    {
        office::WiedervorlageForm form(setup, frage, QDateTime::currentDateTime(), 7);
        form.show();
        EXPECT_EQ(form.schnell->currentText(), s("in zwei Wochen"));
        EXPECT_TRUE(form.betreff->isVisible());
        EXPECT_TRUE(form.person->isVisible());
        EXPECT_EQ(form.person->displayValue(), s("Schmidt"));
        // A picture is taken only if the variable is set; its value is the target directory.
        if (qEnvironmentVariableIsSet("MIVO_SCREENSHOTS"))
            test::bildschirmfoto(qEnvironmentVariable("MIVO_SCREENSHOTS") + s("/wiedervorlage.png"));
        // Minutes need two digits, so this time is refused and OK leaves the dialog open.
        form.uhrzeit->setText(s("9:7"));
        form.okClick();
        EXPECT_TRUE(form.isVisible()) << "the edits stay";
        EXPECT_NE(gezeigt().indexOf(s("keine gültige Uhrzeit")), -1) << gezeigt().toStdString();
        // A real key event is sent to test the form's own handling of Escape. sendEvent delivers
        // it before returning, so the result can be checked at once.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.antwort().labort);
        EXPECT_FALSE(form.antwort().lnotify);
    }
    {
        office::WiedervorlageForm form(setup, frage, QDateTime::currentDateTime(), 7);
        form.show();
        // The date field is locked, yet its value still comes back in the answer below.
        form.wiedervorlage->setChecked(false);
        EXPECT_FALSE(form.datum->isEnabled());
        // A person of another kind is not offered; the one typed after it is taken.
        test::tippen(form.person->textBox(), s("Mahler"));
        EXPECT_NE(form.person->value(), 9);
        test::tippen(form.person->textBox(), s("Müller"));
        EXPECT_EQ(form.person->value(), 7);
        test::tippen(form.betreff, s("Angebot nachfassen"));
        form.ok->click();
        EXPECT_FALSE(form.antwort().labort);
        EXPECT_FALSE(form.antwort().lnotify);
        EXPECT_EQ(form.antwort().nuserAuf, 7);
        EXPECT_EQ(form.antwort().cbetreff, s("Angebot nachfassen"));
        EXPECT_EQ(form.antwort().tnotify, QDateTime(QDate::currentDate().addDays(14), QTime(9, 0)));
    }
}

// Takes each kind of record through the whole cycle: propose, write, list, then answer again with
// the reminder off. The same entry must be kept throughout.
TEST_P(WiedervorlageDialog, WvlWritesOneEntryPerRecordKindWithItsReminder) {
    struct Fall {
        // Every kind stores the record's id in a column of its own, and the count below finds the
        // entry only through the right one.
        int art;
        const char* feld;
    } const faelle[] = {{office::kWvlVertrieb, "auf_naufid"}, {office::kWvlEinkauf, "auf_nbesid"}, {office::kWvlEingangsrechnung, "auf_nergid"}};
    auto sitzung = session();
    for (const Fall& f : faelle) {
        const office::WvlBeleg beleg{100 + f.art, f.art, 55, s("Rechnung 12")};
        const office::WiedervorlageFrage neu = office::wvlFrage(*db, beleg, 0, kJetzt, 7);
        EXPECT_EQ(neu.cbetreff, s("Rechnung 12"));
        EXPECT_TRUE(neu.lnotify.value_or(false));
        // The answer names person 8 while user 7 is logged in, so the entry and its reminder must
        // follow the answer, not the login.
        office::WiedervorlageAntwort a{false, true, QDateTime(QDate(2025, 2, 3), QTime(8, 0)), s("Rechnung 12"), 8};
        const qint64 id = office::wvlSchreiben(*sitzung, beleg, 0, a, kJetzt, 7);
        ASSERT_GT(id, 0);
        // The column name cannot be bound as a parameter and is therefore inserted into the text;
        // the values are bound.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_nid\" = ? AND \"auf_ntyp\" = 101 AND \"%1\" = ? AND "
                          "\"auf_nadrid\" = 55 AND \"auf_nuser\" = 8")
                            .arg(s(f.feld)),
                        {id, beleg.id}),
                  1)
            << f.feld;
        // The list of the record's kind shows it; answered again off, its reminder goes.
        const auto liste = office::uwvlListe(*db, beleg.id, office::uwvlListeFuer(f.art));
        ASSERT_EQ(liste.size(), 1u) << f.feld;
        EXPECT_EQ(liste[0].id, id);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_naufid\" = ? AND \"eri_nperid\" = 8 AND \"row_deleted\" = %1")
                            .arg(db->falseLiteral()),
                        {id}),
                  1);
        a.lnotify = false;
        // Passing the existing id rewrites that entry and returns the same id, where 0 above
        // created a new one.
        EXPECT_EQ(office::wvlSchreiben(*sitzung, beleg, id, a, kJetzt, 7), id);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_naufid\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral()),
                        {id}),
                  0);
        EXPECT_TRUE(office::uwvlListe(*db, beleg.id, office::uwvlListeFuer(f.art)).empty()) << "reminder off: not listed";
    }
    // A new one answered off, or cancelled, writes nothing.
    const int vorher = count(s("SELECT COUNT(*) FROM \"aufgaben\""));
    // In the first answer the reminder is off, in the second it is on but labort is set, and the
    // cancel wins. Both return 0 as no entry exists.
    EXPECT_EQ(office::wvlSchreiben(*sitzung, {1, 0, 0, {}}, 0, {false, false, kJetzt, {}, 7}, kJetzt, 7), 0);
    EXPECT_EQ(office::wvlSchreiben(*sitzung, {1, 0, 0, {}}, 0, {true, true, kJetzt, {}, 7}, kJetzt, 7), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), vorher);
}

TEST_P(WiedervorlageDialog, TaskListShowsTasksAndAppointmentsOfTheOwner) {
    // All entries hang on the same record and carry the same reminder time, so they differ only in
    // type, reminder switch and owner.
    auto eintrag = [&](int typ, bool an, int user) {
        return insert("aufgaben", "auf_nid",
                      {{s("auf_naufid"), 900}, {s("auf_ntyp"), typ}, {s("auf_lnotify"), an}, {s("auf_nuser"), user},
                       {s("auf_tnotify"), QDateTime(QDate(2025, 3, 1), QTime(8, 0))}, {s("auf_cbetreff"), s("x")}});
    };
    const qint64 aufgabe = eintrag(0, false, 7);
    const qint64 termin = eintrag(1, true, 7);
    eintrag(1, true, 8);
    eintrag(101, true, 7);
    const auto alle = office::uwvlListe(*db, 900, office::kUwvlAufgaben);
    // Types 0 and 1 make three entries for both owners; the one of type 101 belongs to the other
    // list.
    EXPECT_EQ(alle.size(), 3u);
    // With user 7 given, the appointment of user 8 drops out, leaving two.
    const auto eigene = office::uwvlListe(*db, 900, office::kUwvlAufgaben, 101, 7);
    ASSERT_EQ(eigene.size(), 2u);
    EXPECT_EQ(eigene[0].id, aufgabe);
    // The row does hold a reminder time; the list leaves it out because auf_lnotify is false.
    // Unlike a follow-up, a task without a reminder is still listed.
    EXPECT_FALSE(eigene[0].erinnerung.isValid()) << "reminder off: empty column";
    EXPECT_EQ(eigene[1].id, termin);
    EXPECT_TRUE(eigene[1].erinnerung.isValid());
    // The sales list is the counterpart: of the four entries it shows just the one of type 101.
    EXPECT_EQ(office::uwvlListe(*db, 900, office::kUwvlVertrieb).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, WiedervorlageDialog, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
