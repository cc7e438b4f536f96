/*
 * Drives the reminder pop-ups, the message pop-ups and the scheduler that polls for both against a
 * real database, once per engine. A test inserts its rows, opens a pop-up or polls with an
 * explicit time, answers, and then reads the tables back, because the stored rows decide what is
 * offered next. The base fixture supplies the tenant, a temporary folder for the error log and a
 * recorder for messages, and the message and scheduler suites inherit all of it. The tenant is
 * shared by the tests of an engine, so each test relies on its tables having been emptied first.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/reminders/MessagePopup.h"
#include "frame/reminders/PopupScheduler.h"
#include "frame/reminders/ReminderPopup.h"
#include "tests/frame/reminders/TasksTenant.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;
using test::TasksTenant;

namespace {

// The due time of the task and the reminder row. Tests hand the current time to the code as an
// offset from it, so due, late and snoozed states don't depend on the clock.
const QDateTime kTen(QDate(2026, 3, 10), QTime(10, 0, 0));

class RemindersTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The series test reads the error log back, so it has to be written to this test's own
        // folder.
        setErrorLogLocation(dir.path(), QStringLiteral("mivo"));
        // Both providers are set through free functions and outlive a fixture, so each test starts
        // with empty ones.
        setNextAppointmentProvider({});
        setRegistryCaptionProvider({});
    }
    void TearDown() override {
        // The series test installs a lambda that refers to a local vector. If an assertion ends
        // that test early, the lambda would still be installed after the vector is gone, so it is
        // dropped here.
        setNextAppointmentProvider({});
        setRegistryCaptionProvider({});
    }
    // Inserts task 100 with its reminder switched on and returns its key. Entries in extra are
    // added to the defaults.
    qint64 task(const QVariantMap& extra = {}) {
        QVariantMap v{{"auf_nid", 100}, {"auf_cbetreff", "Kundentermin"}, {"auf_ddate", QDate(2026, 3, 10)},
                      {"auf_ctime", "10:00"}, {"auf_tnotify", kTen}, {"auf_lnotify", true}};
        // Assigning by key lets extra replace a default as well as add a column.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        return t.insert(QStringLiteral("aufgaben"), v);
    }
    // Inserts reminder row 200 for person 7, due at kTen and not yet marked as notified. The task
    // it names need not exist.
    qint64 reminder(qint64 taskId = 100) {
        return t.insert(QStringLiteral("auferinner"), {{"eri_nid", 200}, {"eri_naufid", taskId}, {"eri_nperid", 7},
                                                        {"eri_tnotify", kTen}, {"eri_lisnotify", false}});
    }
    QDateTime taskNotify() { return t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_tnotify")).toDateTime(); }
    // Yields an empty value once row 200 is gone, so deletion is checked by counting rows and not
    // through this helper.
    db::Value eri(const char* field) { return t.value(QStringLiteral("auferinner"), 200, QString::fromLatin1(field)); }

    // Fetching the tenant also empties its tables. This happens while the fixture is constructed,
    // before SetUp and the test body.
    TasksTenant& t = TasksTenant::forEngine(GetParam());
    QTemporaryDir dir;
    // Collects messages for the whole test, so a later check sees the earlier ones too.
    ScriptedMessageService messages;
};

TEST_P(RemindersTest, SnoozeMovesTaskAndReminderRow) {
    // Choices 2 to 6 postpone the reminder; choice 1 ends it and has its own test. The choices
    // count from 1 but the list of texts from 0, hence the choice - 1 below.
    for (int choice = 2; choice <= 6; ++choice) {
        // Each round inserts keys 100 and 200 again, so the rows of the previous round have to go
        // first.
        t.db().exec(QStringLiteral("DELETE FROM aufgaben"));
        t.db().exec(QStringLiteral("DELETE FROM auferinner"));
        task();
        reminder();
        ReminderPopup popup(t.db(), 100, 200, kTen);
        ASSERT_TRUE(popup.dismiss(choice, kTen));
        // The new time counts from the moment of dismissal: choice 3 adds 900 seconds, so 10:00
        // becomes 10:15 in both the task and the reminder row.
        const QDateTime expected = kTen.addSecs(snoozeSeconds(choice));
        EXPECT_EQ(taskNotify(), expected) << snoozeChoices().at(choice - 1).toStdString();
        EXPECT_EQ(eri("eri_tnotify").toDateTime(), expected);
        EXPECT_FALSE(eri("eri_lisnotify").toBool());
        EXPECT_FALSE(t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_lisnotify")).toBool());
    }
    // The loop takes its expectation from snoozeSeconds itself, so one literal value is needed to
    // notice a change in that function.
    EXPECT_EQ(snoozeSeconds(3), 900);
}

TEST_P(RemindersTest, OpeningWritesNothingSoAProgramEndLosesNoReminder) {
    task();
    reminder();
    {
        // Four minutes after the due time still counts as on time; the pop-up below, at six
        // minutes, counts as missed.
        ReminderPopup popup(t.db(), 100, 200, kTen.addSecs(240));
        EXPECT_EQ(popup.view().heading, QStringLiteral("Sie wollten von mir an folgenden Termin erinnert werden"));
        EXPECT_FALSE(popup.view().missed);
        EXPECT_EQ(popup.view().subject, QStringLiteral("Kundentermin"));
    }  // the program ends without "OK"
    EXPECT_FALSE(eri("eri_lisnotify").toBool());
    // A reminder is due from its exact time on: it is found at 10:00:00 but not one second
    // earlier, and not for person 8, because the row belongs to person 7.
    ASSERT_EQ(dueReminders(t.db(), 7, kTen).size(), 1u);
    EXPECT_EQ(dueReminders(t.db(), 7, kTen.addSecs(-1)).size(), 0u);
    EXPECT_EQ(dueReminders(t.db(), 8, kTen).size(), 0u);

    ReminderPopup late(t.db(), 100, 200, kTen.addSecs(360));
    EXPECT_EQ(late.view().heading, QStringLiteral("Sie haben folgenden Termin verpasst"));
    EXPECT_TRUE(late.view().missed);
}

TEST_P(RemindersTest, NoFurtherReminderDeletesRowAndKeepsTaskSwitch) {
    task();
    reminder();
    ReminderPopup popup(t.db(), 100, 200, kTen);
    // With a reminder row, choice 1 deletes that row and leaves the task's auf_lnotify alone.
    ASSERT_TRUE(popup.dismiss(1, kTen));
    EXPECT_EQ(t.count(QStringLiteral("auferinner")), 0);
    EXPECT_TRUE(t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_lnotify")).toBool());

    // Reminder id 0 means there is no row to delete, so choice 1 clears the task's own switch
    // instead. The switch is still on here because the first dismissal left it untouched.
    ReminderPopup withoutRow(t.db(), 100, 0, kTen);  // opened for the task alone
    ASSERT_TRUE(withoutRow.dismiss(1, kTen));
    EXPECT_FALSE(t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_lnotify")).toBool());
}

TEST_P(RemindersTest, SeriesMovesOnToTheNextOccurrenceOrReportsItsEnd) {
    // auf_nabzug is a lead time in seconds: 900 puts the reminder 15 minutes before the
    // appointment.
    task({{"auf_nabzug", 900}});
    reminder();
    // This row makes the task a series. Without it, choice 1 would delete the reminder, as in the
    // test above.
    t.insert(QStringLiteral("terminserie"), {{"tr_nid", 1}, {"tr_naufid", 100}});
    std::vector<QDate> starts;
    // Stands in for the series calculation and records the start dates it is asked for. An invalid
    // start yields the current occurrence, 10 March; a valid one yields the next, 17 March.
    setNextAppointmentProvider([&](qint64, int limit, const QDate& start) {
        EXPECT_EQ(limit, 1000);
        starts.push_back(start);
        return start.isValid() ? QDate(2026, 3, 17) : QDate(2026, 3, 10);
    });
    ReminderPopup popup(t.db(), 100, 200, kTen);
    ASSERT_TRUE(popup.dismiss(1, kTen));
    // Dismissal asks twice: first without a start to find the current occurrence, then from the
    // day after it, so that the same date can't come back as the next one.
    EXPECT_EQ(starts, (std::vector<QDate>{QDate(), QDate(2026, 3, 11)}));
    // The appointment is on 17 March at 10:00; less 900 seconds that gives 09:45.
    const QDateTime next(QDate(2026, 3, 17), QTime(9, 45));
    EXPECT_EQ(taskNotify(), next);
    EXPECT_EQ(eri("eri_tnotify").toDateTime(), next);
    // The existing row is moved on and stays unnotified, so the next occurrence will be offered.
    EXPECT_FALSE(eri("eri_lisnotify").toBool());
    EXPECT_TRUE(messages.shown().empty());

    // Now the second question gets an invalid date, which means the series has no further
    // occurrence.
    setNextAppointmentProvider([](qint64, int, const QDate& start) { return start.isValid() ? QDate() : QDate(2026, 3, 17); });
    ReminderPopup last(t.db(), 100, 200, kTen);
    ASSERT_TRUE(last.dismiss(1, kTen));
    // At the end of a series the reminder row is deleted, the user is told once, and the same text
    // goes to the error log with the task's key in front.
    EXPECT_EQ(t.count(QStringLiteral("auferinner")), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Die nächste Erinnerung für den Serientermin konnte nicht erstellt werden!"));
    QFile log(errorLogPath(QDate::currentDate().year()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("nAufID: 100 - Die nächste Erinnerung")));
}

TEST_P(RemindersTest, LinkedDocumentsCaptionButtonsAndHeading) {
    t.insert(QStringLiteral("auftrag"), {{"auf_nid", 55}, {"auf_nstatus", 11}});
    t.insert(QStringLiteral("bestell"), {{"bes_nid", 66}, {"bes_nstatus", 2}});
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 77}, {"adr_cmatch", "MEYER"}, {"adr_cplz", "12345"}, {"adr_cort", "Ulm"}});
    task({{"auf_naufid", 55}, {"auf_nbesid", 66}, {"auf_nadrid", 77}});
    // The order's status 11 is looked up as it is, while the purchase's status 2 arrives here as
    // code 2012. Other codes get an empty caption.
    setRegistryCaptionProvider([](int code) {
        return code == 11 ? QStringLiteral("Auftragsbestätigung") : code == 2012 ? QStringLiteral("Anfrage") : QString();
    });
    ReminderPopup popup(t.db(), 100, 0, kTen);
    const ReminderView& v = popup.view();
    EXPECT_EQ(v.heading, QStringLiteral("Sie wollten folgenden Vorgang wiedervorgelegt haben"));
    EXPECT_TRUE(v.auftrag.enabled);
    EXPECT_EQ(v.auftrag.caption, QStringLiteral("Auftragsbestätigung"));
    EXPECT_EQ(v.bestellung.caption, QStringLiteral("Anfrage"));
    // Without a linked document the button is disabled but keeps its default caption.
    EXPECT_FALSE(v.eingangsrg.enabled);
    EXPECT_EQ(v.eingangsrg.caption, QStringLiteral("Eingangsrg"));
    // The address button and the address line are separate: the button stays usable while the
    // heading for documents hides the line.
    EXPECT_TRUE(v.adresse.enabled);
    EXPECT_FALSE(v.showAddress) << "the document heading hides \"mit\"";
    EXPECT_EQ(v.match, QStringLiteral("MEYER"));
}

TEST_P(RemindersTest, MissingTaskStillUpdatesTheReminderRow) {
    // The row points to task 999, which is not in the table. The view stays empty, yet dismissing
    // must succeed and move the row; otherwise it would stay due.
    reminder(999);
    ReminderPopup popup(t.db(), 999, 200, kTen);
    EXPECT_TRUE(popup.view().subject.isEmpty());
    ASSERT_TRUE(popup.dismiss(3, kTen));
    EXPECT_EQ(eri("eri_tnotify").toDateTime(), kTen.addSecs(900));
}

// A suite of its own on the same fixture. Parameterized tests are instantiated per suite name, so
// it needs its own instantiation below.
class MessagesTest : public RemindersTest {};

TEST_P(MessagesTest, RepliesFollowKindAndAnswer) {
    t.insert(QStringLiteral("person"), {{"per_nid", 3}, {"per_cname", "Anna"}});
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", "Bernd"}});
    task({{"auf_nuser", 7}});
    const struct {
        int kind;
        int answer;
        const char* heading;  // empty: no reply
        // The person expected in auf_nuser after the answer. The task is inserted once for all
        // cases, so their order matters: the second case, a rejection, hands it from 7 to the
        // sender 3, and the later cases expect it to be there still.
        int taskUser;
    } cases[] = {
        {2, 1, "Ihre Aufgabe wurde angenommen", 7},
        {2, 2, "Ihre Aufgabe wurde abgelehnt", 3},
        {3, 1, "Ihr Urlaubsantrag wurde angenommen", 3},
        {1, 1, "Ihre Nachricht wurde gelesen", 3},
        {999, 1, "", 3},
    };
    qint64 id = 500;
    for (const auto& c : cases) {
        // Removes the reply of the previous case, so that the count of one below means the new
        // message alone.
        t.db().exec(QStringLiteral("DELETE FROM messages"));
        t.insert(QStringLiteral("messages"), {{"mes_nid", ++id}, {"mes_text", "Bitte erledigen"}, {"mes_nvon", 3},
                                              {"mes_nan", 7}, {"mes_ntyp", c.kind}, {"mes_naufid", 100}});
        auto popup = MessagePopup::open(t.db(), id);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->view().von, QStringLiteral("Anna"));
        EXPECT_EQ(popup->view().an, QStringLiteral("Bernd"));
        EXPECT_EQ(popup->view().showSecond, c.kind == 2 || c.kind == 999);
        EXPECT_EQ(t.count(QStringLiteral("messages")), 1) << "still there while shown";
        const auto out = popup->answer(c.answer, QStringLiteral("Gern."), 7);
        ASSERT_TRUE(out.ok) << out.error.toStdString();
        // Counted by key, because a reply may already stand in the same table.
        EXPECT_EQ(t.count(QStringLiteral("messages"), QStringLiteral("mes_nid = ?"), {id}), 0);
        const QString heading = QString::fromUtf8(c.heading);
        // Kind 999 is information: the typed text is dropped, no row is written and the reply id
        // is 0.
        if (heading.isEmpty()) {
            EXPECT_EQ(out.replyId, 0);
            EXPECT_EQ(t.count(QStringLiteral("messages")), 0);
        } else {
            // The reply is the heading, a carriage return and the typed text. It goes back to the
            // sender, keeps the task link and has kind 999, so answering it doesn't produce
            // another reply.
            EXPECT_EQ(t.value(QStringLiteral("messages"), out.replyId, QStringLiteral("mes_text")).toString(),
                      heading + QStringLiteral("\rGern."));
            EXPECT_EQ(t.value(QStringLiteral("messages"), out.replyId, QStringLiteral("mes_nan")).toInt(), 3);
            EXPECT_EQ(t.value(QStringLiteral("messages"), out.replyId, QStringLiteral("mes_ntyp")).toInt(), 999);
            EXPECT_EQ(t.value(QStringLiteral("messages"), out.replyId, QStringLiteral("mes_naufid")).toInt(), 100);
        }
        EXPECT_EQ(t.value(QStringLiteral("aufgaben"), 100, QStringLiteral("auf_nuser")).toInt(), c.taskUser) << c.kind;
    }
}

TEST_P(MessagesTest, SystemAndInformationMessagesAndMissingOnes) {
    // Sender 0 is no person, so the sender is hidden. The message carries an address and a number
    // but no task.
    t.insert(QStringLiteral("messages"), {{"mes_nid", 601}, {"mes_text", "Sicherung fertig"}, {"mes_nvon", 0},
                                          {"mes_nan", 7}, {"mes_ntyp", 999}, {"mes_nadrid", 77}, {"mes_cnumber", "0731 1"}});
    auto popup = MessagePopup::open(t.db(), 601);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->view().showVon);
    EXPECT_EQ(popup->view().secondCaption, QStringLiteral("Adresse"));
    EXPECT_TRUE(popup->view().secondEnabled);
    EXPECT_FALSE(popup->view().showReply);
    EXPECT_TRUE(popup->view().showCallBack);
    EXPECT_FALSE(popup->view().showTask);
    // The second button returns the address key for the caller to open, and the message is used up
    // all the same.
    EXPECT_EQ(popup->answer(2, {}, 7).openAddress, 77);
    EXPECT_EQ(MessagePopup::open(t.db(), 601), nullptr) << "answered messages are gone";
    // An unknown key gives a null pointer, unlike a reminder for a missing task, which opens with
    // an empty view.
    EXPECT_EQ(MessagePopup::open(t.db(), 4711), nullptr);
}

TEST_P(MessagesTest, GroupMessagesReachEveryMemberOnce) {
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 30}, {"kat_ctext", "Vertrieb"}});
    for (int p : {7, 8, 9})
        t.insert(QStringLiteral("person"), {{"per_nid", p}, {"per_cname", QStringLiteral("P%1").arg(p)}});
    int link = 0;
    // Persons 7 and 8 are filed under category 30 with status 8, which makes them group members.
    // Person 9 is in the same category with status 1 and must not count.
    for (int p : {7, 8})
        t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", ++link}, {"akt_nzuord", p}, {"akt_nkatid", 30}, {"akt_nstatus", 8}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", ++link}, {"akt_nzuord", 9}, {"akt_nkatid", 30}, {"akt_nstatus", 1}});
    // A negative recipient addresses a group: -30 stands for category 30.
    t.insert(QStringLiteral("messages"), {{"mes_nid", 700}, {"mes_text", "An alle"}, {"mes_nvon", 9}, {"mes_nan", -30},
                                          {"mes_ntyp", 999}});
    auto groupView = MessagePopup::open(t.db(), 700);
    EXPECT_EQ(groupView->view().an, QStringLiteral("Vertrieb"));

    t.insert(QStringLiteral("messages"), {{"mes_nid", 701}, {"mes_text", "An niemand"}, {"mes_nan", -31}, {"mes_ntyp", 999}});

    // The result counts the copies written, not the group messages handled: one message to two
    // members gives 2. The original is deleted, so a second run finds nothing to expand.
    EXPECT_EQ(expandGroupMessages(t.db()), 2);
    EXPECT_EQ(expandGroupMessages(t.db()), 0);
    EXPECT_EQ(t.count(QStringLiteral("messages"), QStringLiteral("mes_nan < 0")), 1) << "a group without members keeps it";
    EXPECT_EQ(t.count(QStringLiteral("messages"), QStringLiteral("mes_nid = 700")), 0);
    // Each member gets a separate row that keeps the text and the sender, which is why one can
    // dismiss theirs without touching the other's. A result of 0 means nothing is waiting.
    const qint64 for7 = nextMessageFor(t.db(), 7);
    const qint64 for8 = nextMessageFor(t.db(), 8);
    ASSERT_NE(for7, 0);
    ASSERT_NE(for8, 0);
    EXPECT_NE(for7, for8);
    EXPECT_EQ(nextMessageFor(t.db(), 9), 0) << "filed under another folder type";
    EXPECT_EQ(t.value(QStringLiteral("messages"), for8, QStringLiteral("mes_text")).toString(), QStringLiteral("An alle"));
    EXPECT_EQ(t.value(QStringLiteral("messages"), for8, QStringLiteral("mes_nvon")).toInt(), 9);
    ASSERT_TRUE(MessagePopup::open(t.db(), for7)->answer(1, {}, 7).ok);
    EXPECT_EQ(nextMessageFor(t.db(), 8), for8) << "one member's dismissal leaves the other's message";
}

INSTANTIATE_TEST_SUITE_P(Engines, RemindersTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, MessagesTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace

namespace {

class SchedulerTest : public RemindersTest {};

TEST_P(SchedulerTest, OpenPopupsAreNotOfferedTwiceAndComeBackAfterARestart) {
    task();
    reminder();
    t.insert(QStringLiteral("messages"), {{"mes_nid", 801}, {"mes_text", "Hallo"}, {"mes_nan", 7}, {"mes_ntyp", 999}});
    // A message with blank text is not offered: the second poll returns 0 although this row is
    // still in the table.
    t.insert(QStringLiteral("messages"), {{"mes_nid", 802}, {"mes_text", " "}, {"mes_nan", 7}, {"mes_ntyp", 999}});
    // The scheduler remembers what it has handed out, and that memory is all that holds back a
    // reminder that is still due in the database.
    PopupScheduler scheduler;
    PopupScheduler::Round first = scheduler.poll(t.db(), 7, kTen);
    ASSERT_EQ(first.reminders.size(), 1u);
    EXPECT_EQ(first.reminders[0].taskId, 100);
    EXPECT_EQ(first.message, 801);
    PopupScheduler::Round second = scheduler.poll(t.db(), 7, kTen.addSecs(30));
    EXPECT_TRUE(second.reminders.empty());
    EXPECT_EQ(second.message, 0);

    // A new scheduler has no such memory, and showing a pop-up changed nothing in the tables, so
    // both are offered again.
    PopupScheduler afterRestart;  // the program ended with both pop-ups open
    const PopupScheduler::Round again = afterRestart.poll(t.db(), 7, kTen.addSecs(60));
    EXPECT_EQ(again.reminders.size(), 1u);
    EXPECT_EQ(again.message, 801);

    ReminderPopup(t.db(), 100, 200, kTen).dismiss(2, kTen);
    // Dismissing changes the database but not the scheduler. Without this call, row 200 would
    // still count as open and would not be offered after the snooze.
    scheduler.reminderClosed(200);
    EXPECT_TRUE(scheduler.poll(t.db(), 7, kTen.addSecs(60)).reminders.empty()) << "snoozed for 5 minutes";
    // Choice 2 moved the reminder to 10:05, so it is absent at 10:01 and due again at exactly 300
    // seconds.
    EXPECT_EQ(scheduler.poll(t.db(), 7, kTen.addSecs(300)).reminders.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchedulerTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
