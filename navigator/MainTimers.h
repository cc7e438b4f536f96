#pragma once

#include "frame/locks/JobLock.h"
#include "frame/reminders/PopupScheduler.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QTimer;

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// What the timers need from the window and the process; the program fills these with the real
// windows, tests with their own.
struct MainTimerHooks {
    std::function<QDateTime()> now;
    std::function<bool()> modalOpen;  // a modal window is up: no pop-up now
    std::function<void(const frame::DueReminder&)> showReminder;
    std::function<void(qint64 messageId)> showMessage;
    // A notice closing by itself (text, title).
    std::function<void(const QString& text, const QString& title)> announce;
    // Asks every open entry form to save and close; false while one is still open (its save
    // failed or the user kept it), and the program then stays.
    std::function<bool()> saveOpenForms;
    std::function<void()> quit;
    std::function<void(bool noActiveOrder)> showOrderRelated;  // "Kein aktiver Auftrag!"
    // Binds the program-wide hot keys (again), at every minute tick.
    std::function<void()> bindHotKeys;
};

// The periodic work of the main window: reminders and messages, the update check, the
// maintenance file, the imports, the running-work-step notice. Each tick is a public function
// so that it can be run without waiting for its timer.
class MainTimers : public QObject {
    Q_OBJECT
public:
    MainTimers(db::Database& db, MainTimerHooks hooks, QObject* parent = nullptr);
    ~MainTimers() override;

    QTimer* reminderTimer() const { return timer2_; }  // Timer2, 30 s
    QTimer* updateTimer() const { return timer5_; }    // Timer5, 120 s
    QTimer* importTimer() const { return importTimer_; }
    QTimer* minuteTimer() const { return minuteTimer_; }
    QTimer* orderRelatedTimer() const { return orderRelated_; }
    frame::PopupScheduler& scheduler() { return scheduler_; }
    void setHooks(MainTimerHooks hooks);

    void reminderTick();
    void updateTick();
    void importTick();
    void minuteTick();
    void orderRelatedTick();
    // Set once an end was announced: every later tick only tries again to save the forms.
    bool endPending() const { return endPending_; }

    // Runs the periodic routine of another subsystem when it is registered; an unregistered
    // one is skipped and logged once per program run.
    static bool runPeriodic(const QString& name, const QVariantMap& args = {});
    // Imports run through the tenant-wide job lock: a second instance skips the round.
    bool runImport(const QString& name);

private:
    void endProgram(const QString& notice, const QString& title);
    db::Database& db_;
    MainTimerHooks hooks_;
    frame::PopupScheduler scheduler_;
    frame::JobLock jobs_;
    QTimer* timer2_ = nullptr;
    QTimer* timer5_ = nullptr;
    QTimer* importTimer_ = nullptr;
    QTimer* minuteTimer_ = nullptr;
    QTimer* orderRelated_ = nullptr;
    bool endPending_ = false;
};

// The update check: the running file and its network copy differ in their last-modified time
// (either way). Nothing when they are the same file or one is missing.
bool updateWaiting(const QString& running, const QString& network);
// The maintenance file: "<program stem>update.txt" in the program folder.
QString maintenanceFile(const QString& programFolder, const QString& programFile);
// Work steps of the user running today (`ist_nart` 1).
int runningWorkSteps(db::Database& db, int user, const QDate& day);

}  // namespace mivo::navigator

class QMainWindow;
class QLabel;

namespace mivo::navigator {

// The timers of the program's main window: pop-ups as modeless windows over it, notices in
// the message service, open forms saved before an end. All timers are started.
MainTimers* startMainTimers(QMainWindow* frameWindow, db::Database& db, QLabel* orderRelated);
// A link button of a pop-up: the record in its entry form ("adresse", "auftrag", "aufgab" ...),
// or for "anrufen" the number dialled.
void openPopupLink(const QString& form, const QVariant& argument);

}  // namespace mivo::navigator
