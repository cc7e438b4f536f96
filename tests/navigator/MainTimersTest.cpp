/*
 * Calls the tick functions of the program's timers directly and checks what they show, announce,
 * import or end. SetUp passes in hooks that record instead of opening windows, and a clock fixed
 * at ten o'clock, so a test needs no waiting. A test puts rows, files or settings in place, calls
 * a tick and compares the recorded lists and counters. The hooks read the fixture's fields at each
 * call, so a test can change a condition between two ticks.
 */
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/JobLock.h"
#include "tests/frame/reminders/TasksTenant.h"
#include "navigator/MainTimers.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"
#include "tests/support/InjectedStandIn.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace mivo;
using namespace mivo;
using namespace mivo::nav;
using namespace mivo::navigator;
using test::TasksTenant;

namespace {

// The clock of the ticks. Reminders and bookings are dated relative to it, so those tests do not
// depend on the day they run.
const QDateTime kTen(QDate(2026, 3, 10), QTime(10, 0, 0));
constexpr int kUser = 7;

// The timers with recording hooks: what a tick showed, announced and ended.
class MainTimersTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frame::appContext().user.nuserlogin = kUser;
        frame::appContext().run.ninstanz = 1;
        // Points the global settings at the temporary folder, where writeGlobal() puts its file.
        frame::appContext().paths.cmivoglobini = dir.filePath(QStringLiteral("mivoglob.ini"));
        MainTimerHooks h;
        h.now = [] { return kTen; };
        h.modalOpen = [this] { return modal; };
        h.showReminder = [this](const frame::DueReminder& r) { reminders.push_back(r.reminderId); };
        h.showMessage = [this](qint64 id) { messages.push_back(id); };
        h.announce = [this](const QString& text, const QString&) { announced << text; };
        // Returns the field as it stands at the call: a test sets it to false to play a failed
        // save and later to true.
        h.saveOpenForms = [this] { return formsSaved; };
        // Only counts, so a test outlives the end of the program and can see that it came exactly
        // once.
        h.quit = [this] { ++quits; };
        h.showOrderRelated = [this](bool none) { noActiveOrder = none; };
        timers = std::make_unique<MainTimers>(t.db(), h);
        // Started here because several tests check whether a tick leaves this timer running or
        // stops it. The ticks themselves are called by hand.
        timers->reminderTimer()->start();
    }
    // Creates a task and its reminder for kUser. The reminder time is 60 seconds before the fixed
    // clock, 09:59, so it is already due at the first tick.
    void reminder(qint64 id, qint64 task) {
        t.insert(QStringLiteral("aufgaben"), {{"auf_nid", task}, {"auf_cbetreff", "Termin"}, {"auf_ddate", kTen.date()},
                                              {"auf_tnotify", kTen}, {"auf_lnotify", true}});
        t.insert(QStringLiteral("auferinner"), {{"eri_nid", id}, {"eri_naufid", task}, {"eri_nperid", kUser},
                                                {"eri_tnotify", kTen.addSecs(-60)}, {"eri_lisnotify", false}});
    }
    static void message(TasksTenant& tenant, qint64 id) {
        tenant.insert(QStringLiteral("messages"), {{"mes_nid", id}, {"mes_text", "Bitte zurückrufen"}, {"mes_nan", kUser},
                                                   {"mes_ntyp", 999}});
    }
    // Replaces the whole file, so settings from an earlier call are gone unless they are written
    // again.
    void writeGlobal(const QByteArray& ini) {
        QFile f(frame::appContext().paths.cmivoglobini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
        f.close();
        // The settings are held in memory; without reading them anew a tick would not see the
        // file. The file is closed first so that its content is complete.
        frame::globopttoarray();
    }

    // Declared first and therefore destroyed last: the context is still there when the timers go.
    frame::ScopedAppContext context;
    TasksTenant& t = TasksTenant::forEngine(GetParam());
    QTemporaryDir dir;
    frame::ScriptedMessageService boxes;
    std::unique_ptr<MainTimers> timers;
    bool modal = false;
    bool formsSaved = true;
    std::vector<qint64> reminders, messages;
    QStringList announced;
    int quits = 0;
    bool noActiveOrder = false;
};

TEST_P(MainTimersTest, RemindersAllAtOnceMessagesOnePerTick) {
    reminder(201, 101);
    reminder(202, 102);
    reminder(203, 103);
    message(t, 801);
    message(t, 802);
    timers->reminderTick();
    EXPECT_EQ(reminders.size(), 3u) << "every due reminder in the same tick";
    // Two messages wait but only 801 is shown, whereas the three reminders come together.
    EXPECT_EQ(messages, (std::vector<qint64>{801}));
    EXPECT_TRUE(timers->reminderTimer()->isActive());

    timers->reminderTick();
    EXPECT_EQ(reminders.size(), 3u) << "open pop-ups are not offered again";
    EXPECT_EQ(messages.size(), 1u) << "the next message waits for the open one";

    t.db().exec(QStringLiteral("DELETE FROM messages WHERE mes_nid = 801"));  // answered
    // The hook only noted the id, so there is no pop-up that could report its closing. The test
    // reports it, and the next tick is free to show 802.
    timers->scheduler().messageClosed(801);
    timers->reminderTick();
    EXPECT_EQ(messages, (std::vector<qint64>{801, 802}));
}

TEST_P(MainTimersTest, NoPopUpsInASecondInstanceOrUnderAModalWindow) {
    reminder(201, 101);
    message(t, 801);
    modal = true;
    timers->reminderTick();
    EXPECT_TRUE(reminders.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(timers->reminderTimer()->isActive()) << "tries again after the dialog";
    modal = false;
    timers->reminderTick();
    // The tick under the modal window did not use the reminder up; it comes with the first tick
    // after the dialog.
    EXPECT_EQ(reminders.size(), 1u);

    // The second object records into the same vectors, so they must be empty before its tick.
    reminders.clear();
    messages.clear();
    MainTimers second(t.db(), {});
    // Set after the object was built: the instance number is read when the tick runs.
    frame::appContext().run.ninstanz = 2;
    second.reminderTimer()->start();
    // Hooks not named here stay empty, among them modalOpen, so no modal window is reported.
    second.setHooks({.now = [] { return kTen; },
                     .showReminder = [this](const frame::DueReminder& r) { reminders.push_back(r.reminderId); },
                     .showMessage = [this](qint64 id) { messages.push_back(id); }});
    second.reminderTick();
    EXPECT_TRUE(reminders.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(second.reminderTimer()->isActive()) << "a second instance switches its timer off";
}

TEST_P(MainTimersTest, MessageFromAnotherWorkstationWithinOneRound) {
    // A first round with nothing to show, so that the message below is one that arrives between
    // two ticks.
    timers->reminderTick();
    EXPECT_TRUE(messages.empty());
    // A connection of its own to the same database plays the other workstation.
    std::unique_ptr<db::Database> other = db::Database::open(t.db().connectionInfo());
    other->setCatalog(t.db().catalog());
    {
        db::DataSession s(*other);
        db::Cursor& c = s.openTable(QStringLiteral("messages"), QStringLiteral("ins"), db::OpenSpec::none());
        c.append();
        c.setValue(QStringLiteral("mes_nid"), db::fromVariant(901));
        c.setValue(QStringLiteral("mes_text"), db::fromVariant(QStringLiteral("Von Platz 2")));
        c.setValue(QStringLiteral("mes_nan"), db::fromVariant(kUser));
        c.setValue(QStringLiteral("mes_ntyp"), db::fromVariant(999));
        // Until the commit the row belongs to the other connection's transaction; only afterwards
        // can the tick find it.
        ASSERT_TRUE(s.commitAll().ok);
    }
    timers->reminderTick();
    EXPECT_EQ(messages, (std::vector<qint64>{901}));
}

// An update or the maintenance file ends the program only after the open forms are saved.
TEST_P(MainTimersTest, EndsOnlyAfterOpenFormsAreSaved) {
    const QString running = dir.filePath(QStringLiteral("mivo.exe")), network = dir.filePath(QStringLiteral("net.exe"));
    for (const QString& f : {running, network}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
    }
    QFile net(network);
    ASSERT_TRUE(net.open(QIODevice::ReadWrite));
    // Dates the network copy one day back, after its content was written, since writing would
    // renew the time. The tick must take any difference for an update, even when the network copy
    // is the older file.
    ASSERT_TRUE(net.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    net.close();
    frame::appContext().paths.cmivofilename = running;
    frame::appContext().paths.cmivonet = running;
    // Both paths name the same file, so there is nothing to compare and nothing to announce.
    timers->updateTick();
    EXPECT_TRUE(announced.isEmpty()) << "started from the network copy itself";

    frame::appContext().paths.cmivonet = network;  // older: still an update
    formsSaved = false;  // an entry form's save failed
    timers->updateTick();
    ASSERT_EQ(announced.size(), 1);
    EXPECT_TRUE(announced[0].startsWith(QStringLiteral("Es wurde ein Update eingespielt")));
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(frame::appContext().run.lautoabmelden);
    // The timer stops as soon as the end is announced, not only when the program really quits.
    EXPECT_FALSE(timers->reminderTimer()->isActive()) << "no pop-ups while ending";

    formsSaved = true;
    // The end stays pending after the failed save, and the minute tick takes it up again. This
    // time the save succeeds, so quit is called without a second announcement.
    timers->minuteTick();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(frame::appContext().run.lautoabmelden);
    EXPECT_EQ(announced.size(), 1) << "announced once";
}

TEST_P(MainTimersTest, MaintenanceFileOnlyWithTheSwitch) {
    frame::appContext().paths.cdefpath = dir.path();
    frame::appContext().paths.cmivofilename = dir.filePath(QStringLiteral("mivo.exe"));
    QFile file(dir.filePath(QStringLiteral("mivoupdate.txt")));
    // Opening for writing creates the file; it stays empty, because its presence is what counts.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    timers->minuteTick();
    EXPECT_EQ(quits, 0) << "switch missing";
    writeGlobal("[WhiteList]\nAllow File Execute=1\n");
    timers->minuteTick();
    EXPECT_EQ(quits, 1);
    // One announcement after two ticks: without the switch the first tick kept silent too.
    EXPECT_EQ(announced.size(), 1);
}

// The imports of outside programs are injected here: the program has none of them.
TEST_P(MainTimersTest, ImportsRunOnOneInstanceAtATime) {
    int runs = 0;
    {
        // The import exists only inside this block, so the tick after it meets a program without
        // one.
        const test::InjectedSubsystem laser(QStringLiteral("ImportXML"), [&](const QVariantMap&, QVariantMap&) {
            ++runs;
            return true;
        });
        frame::JobLock otherInstance(t.db());
        bool skipped = false;
        // The lock carries the same name as the import. The tick runs inside the callback, while
        // the lock is held, and has to give way.
        otherInstance.runAlone(QStringLiteral("ImportXML"), [&] {
            timers->importTick();  // this instance's tick while the other imports
            // Measured while the lock is still held. Starting from false, it would also fail the
            // test if the callback never ran.
            skipped = runs == 0;
        });
        EXPECT_TRUE(skipped);
        timers->importTick();
        EXPECT_EQ(runs, 1) << "the lock is free again after the other's run";
    }
    timers->importTick();  // not there: skipped without a message
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_P(MainTimersTest, GdiImportOnlyWithAccountingSetting) {
    int runs = 0;
    {
        const test::InjectedSubsystem gdi(QStringLiteral("GdiImport"), [&](const QVariantMap&, QVariantMap&) {
            ++runs;
            return true;
        });
        timers->reminderTick();
        // Without the setting the import is left out although it is registered.
        EXPECT_EQ(runs, 0);
        writeGlobal("[Systemeinstellungen]\nFibu=3\n");
        // The same flag holds pop-ups back in another test; the import has to come before that
        // check.
        modal = true;  // the import runs under a modal dialog too
        timers->reminderTick();
        EXPECT_EQ(runs, 1);
    }
    // The program has no import of the accounting program: the tick goes on to its pop-ups
    // without a message.
    modal = false;
    reminder(201, 101);
    timers->reminderTick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(reminders, (std::vector<qint64>{201}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_P(MainTimersTest, NoActiveOrderNotice) {
    timers->orderRelatedTick();
    // With no booking in the table the hook is called with true; the field starts as false, so the
    // tick must have set it.
    EXPECT_TRUE(noActiveOrder);
    t.insert(QStringLiteral("istzeit"), {{"ist_nperid", kUser}, {"ist_nart", 1},
                                         {"ist_ddatum", QDateTime(kTen.date(), QTime(7, 30))}});
    timers->orderRelatedTick();
    EXPECT_FALSE(noActiveOrder);
    // The booking of 10 March at 7:30 does not count when asked for 11 March.
    EXPECT_EQ(runningWorkSteps(t.db(), kUser, kTen.date().addDays(1)), 0) << "only today's";
}

// The link buttons of the pop-ups open the record's entry form; "Rückruf" dials.
TEST_P(MainTimersTest, PopupLinksOpenTheEntryFormOrDial) {
    std::vector<EntryFormCall> geoeffnet;
    // The handlers write into local variables, so both registrations are taken back before the
    // test ends, the second by registering an empty function.
    registerEntryForm(QStringLiteral("adresse"), [&](const EntryFormCall& call) {
        geoeffnet.push_back(call);
        return true;
    });
    QVariantMap gewaehlt;
    registerSubsystem(QStringLiteral("anrufen"), [&](const QVariantMap& args, QVariantMap&) {
        gewaehlt = args;
        return true;
    });
    openPopupLink(QStringLiteral("adresse"), qint64(5));
    openPopupLink(QStringLiteral("anrufen"), QStringLiteral("0711 123"));
    // No entry form is registered under this name, so the call ends in the one message box checked
    // below.
    openPopupLink(QStringLiteral("aufgab"), qint64(3));
    unregisterEntryForm(QStringLiteral("adresse"));
    registerSubsystem(QStringLiteral("anrufen"), {});
    ASSERT_EQ(geoeffnet.size(), 1u);
    // The id arrives as the only element of the argument list, while the dialling handler gets its
    // value under the name "nummer".
    EXPECT_EQ(geoeffnet[0].args, QVariantList{qint64(5)});
    EXPECT_EQ(gewaehlt.value(QStringLiteral("nummer")).toString(), QStringLiteral("0711 123"));
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_TRUE(boxes.shownTexts().front().contains(QStringLiteral("nicht verfügbar"))) << "a form not built yet says so";
}

INSTANTIATE_TEST_SUITE_P(Engines, MainTimersTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
