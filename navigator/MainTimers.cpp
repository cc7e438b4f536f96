/*
 * Does the main window's periodic work: five timers each call one tick, and the ticks reach
 * windows only through the hooks. Routines of other subsystems run by name through runPeriodic,
 * imports additionally under the job lock. The update and minute ticks can both lead to
 * endProgram, which sets the shared endPending_ flag; from then on the reminder tick does nothing
 * and those two only retry the end. Database errors in the reminder and work-step queries are
 * logged here, so the next tick can try again.
 */
#include "navigator/MainTimers.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "frame/nav/Subsystems.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QTimer>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {
Q_LOGGING_CATEGORY(lcTimers, "mivo.timers")

QTimer* makeTimer(QObject* parent, int ms, bool singleShot = false) {
    // The timer is returned stopped; the caller decides when it starts, so ticks can also be
    // called without any timer running.
    auto* t = new QTimer(parent);
    t->setInterval(ms);
    t->setSingleShot(singleShot);
    return t;
}
}  // namespace

MainTimers::MainTimers(db::Database& db, MainTimerHooks hooks, QObject* parent)
    : QObject(parent), db_(db), hooks_(std::move(hooks)), jobs_(db) {
    // The clock is the one hook that is called without a check, so it must never be empty.
    if (!hooks_.now)
        hooks_.now = [] { return QDateTime::currentDateTime(); };
    timer2_ = makeTimer(this, 30000);
    timer5_ = makeTimer(this, 120000);
    importTimer_ = makeTimer(this, 60000);
    minuteTimer_ = makeTimer(this, 60000);
    orderRelated_ = makeTimer(this, 10000);
    connect(timer2_, &QTimer::timeout, this, &MainTimers::reminderTick);
    connect(timer5_, &QTimer::timeout, this, &MainTimers::updateTick);
    connect(importTimer_, &QTimer::timeout, this, &MainTimers::importTick);
    connect(minuteTimer_, &QTimer::timeout, this, &MainTimers::minuteTick);
    connect(orderRelated_, &QTimer::timeout, this, &MainTimers::orderRelatedTick);
}

MainTimers::~MainTimers() = default;

void MainTimers::setHooks(MainTimerHooks hooks) {
    hooks_ = std::move(hooks);
    // The whole set is replaced, including the default clock from the constructor, so it has to be
    // filled in again.
    if (!hooks_.now)
        hooks_.now = [] { return QDateTime::currentDateTime(); };
}

bool MainTimers::runPeriodic(const QString& name, const QVariantMap& args) {
    if (!nav::hasSubsystem(name)) {
        // Static, so it is shared by all instances and a tick that repeats every 30 seconds
        // doesn't fill the log.
        static QSet<QString> told;
        if (!told.contains(name)) {
            told.insert(name);
            qCInfo(lcTimers) << "periodic routine not available, skipped:" << name;
        }
        return false;
    }
    QVariantMap answer;
    try {
        // Success needs both a completed call and a "result" that isn't false; an answer without
        // "result" counts as success.
        return nav::runSubsystem(name, args, answer) && answer.value(QStringLiteral("result"), true).toBool();
    } catch (const std::exception& e) {
        qCWarning(lcTimers) << name << "failed:" << e.what();  // a periodic routine never stops the window
        return false;
    }
}

bool MainTimers::runImport(const QString& name) {
    // Checked before the lock, so a routine that isn't registered doesn't take the job lock for
    // nothing.
    if (!nav::hasSubsystem(name))
        return runPeriodic(name);  // logs the missing routine once
    return jobs_.runAlone(name, [&] { runPeriodic(name); });
}

// Runs the background routines first and then shows what is due. The order matters: a modal window
// or a further instance holds back the pop-ups, but not the routines above those checks.
void MainTimers::reminderTick() {
    if (endPending_)
        return;
    // The second routine depends on the first and is left out when that one is missing, fails or
    // answers false.
    if (runPeriodic(QStringLiteral("checkaze")))
        runPeriodic(QStringLiteral("azebde"));
    runPeriodic(QStringLiteral("Rabattanfragen"));
    if (frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).trimmed() == QLatin1String("3"))
        runImport(QStringLiteral("GdiImport"));
    // Only the first instance shows pop-ups: the others would show the same rows again.
    if (frame::appContext().run.ninstanz > 1) {
        timer2_->stop();
        return;
    }
    if (hooks_.modalOpen && hooks_.modalOpen())
        return;  // tried again at the next tick
    // Remembered so that a direct call with the timer stopped doesn't start it at the end.
    const bool wasActive = timer2_->isActive();
    // Stopped during the round, because a hook or routine that runs an event loop could otherwise
    // let the next tick start inside this one.
    timer2_->stop();
    // One time is used for the whole round, so the series and the poll agree on the day even
    // around midnight.
    const QDateTime now = hooks_.now();
    // Today and the next 13 days, the series read once for all of them.
    runPeriodic(QStringLiteral("serientermine"), {{QStringLiteral("date"), now.date()}, {QStringLiteral("tage"), 14}});
    try {
        const frame::PopupScheduler::Round round = scheduler_.poll(db_, frame::appContext().user.nuserlogin, now);
        for (const frame::DueReminder& r : round.reminders)
            if (hooks_.showReminder)
                hooks_.showReminder(r);
        // A message number of 0 means that there is none in this round.
        if (round.message != 0 && hooks_.showMessage)
            hooks_.showMessage(round.message);
    } catch (const std::exception& e) {
        qCWarning(lcTimers) << "reminders:" << e.what();  // the next round tries again
    }
    if (wasActive)
        timer2_->start();
}

// May be called repeatedly: the first call announces the end, and each call tries to save the
// forms and quit. It returns without quitting as long as saveOpenForms gives false.
void MainTimers::endProgram(const QString& notice, const QString& title) {
    // The flag is set before the announcement, so a tick that runs while the notice is open
    // doesn't announce again.
    if (!endPending_) {
        endPending_ = true;
        timer2_->stop();
        if (hooks_.announce)
            hooks_.announce(notice, title);
    }
    // Open forms are saved first; one that cannot be saved keeps the program up with its edits,
    // and the next tick asks again.
    if (hooks_.saveOpenForms && !hooks_.saveOpenForms())
        return;
    // Set only once no form holds the program back, and before quitting, so that code running
    // during the exit can see it.
    frame::appContext().run.lautoabmelden = true;
    if (hooks_.quit)
        hooks_.quit();
}

void MainTimers::updateTick() {
    const frame::Paths& p = frame::appContext().paths;
    // With an end pending the files are not compared again; the call is then a retry, and the
    // notice passed along is not shown a second time.
    if (endPending_ || updateWaiting(p.cmivofilename, p.cmivonet))
        endProgram(QStringLiteral("Es wurde ein Update eingespielt\rBitte führen Sie ein Update durch"),
                   QStringLiteral("Update"));
}

void MainTimers::importTick() { runImport(QStringLiteral("ImportXML")); }

void MainTimers::minuteTick() {
    // Empty texts are enough here, since the notice was already given when the flag was set.
    if (endPending_) {
        endProgram({}, {});
        return;
    }
    // Done before the setting is read, because the return below would otherwise skip the keys
    // whenever the setting is off.
    if (hooks_.bindHotKeys)
        hooks_.bindHotKeys();
    // Trimmed and put in lower case, so " True " is accepted like "true". Without the setting the
    // value is "0" and the maintenance file is not looked for.
    const QString allow = frame::getglobsetting(QStringLiteral("Allow File Execute"), QStringLiteral("0"),
                                                QStringLiteral("WhiteList")).trimmed().toLower();
    if (allow != QLatin1String("1") && allow != QLatin1String("true"))
        return;
    const frame::Paths& p = frame::appContext().paths;
    if (QFileInfo::exists(maintenanceFile(p.cdefpath, p.cmivofilename)))
        endProgram(QStringLiteral("mivo wird wegen Wartungsarbeiten beendet"), QStringLiteral("Wartung"));
}

void MainTimers::orderRelatedTick() {
    if (!hooks_.showOrderRelated)
        return;
    try {
        // The hook gets true when no step is running, so the notice shows on a count of 0 and
        // hides from 1 upwards. After a failed query the notice stays as it was.
        hooks_.showOrderRelated(runningWorkSteps(db_, frame::appContext().user.nuserlogin, hooks_.now().date()) == 0);
    } catch (const std::exception& e) {
        qCWarning(lcTimers) << "running work steps:" << e.what();
    }
}

bool updateWaiting(const QString& running, const QString& network) {
    if (running.trimmed().isEmpty() || network.trimmed().isEmpty())
        return false;
    const QFileInfo a(running), b(network);
    // Canonical paths resolve links and relative parts, so two spellings of one file count as the
    // same. The existence check comes first because a missing file has an empty canonical path.
    if (!a.exists() || !b.exists() || a.canonicalFilePath() == b.canonicalFilePath())
        return false;
    return a.lastModified() != b.lastModified();
}

QString maintenanceFile(const QString& programFolder, const QString& programFile) {
    // Only the last extension is cut off: "mivo.exe" gives "mivoupdate.txt", and "mivo.2.exe"
    // gives "mivo.2update.txt".
    return QDir(programFolder).filePath(QFileInfo(programFile).completeBaseName() + QStringLiteral("update.txt"));
}

int runningWorkSteps(db::Database& db, int user, const QDate& day) {
    // Bound in the engine's storage form: SQLite compares date-times as text.
    const db::FieldMeta* field = db.catalog() && db.catalog()->table(QString::fromUtf8(F::istzeit::kTable))
                                     ? db.catalog()->table(QString::fromUtf8(F::istzeit::kTable))->field(F::istzeit::ist_ddatum)
                                     : nullptr;
    // Without a catalog entry for the field the plain date-time is bound instead.
    const auto bound = [&](const QDate& d) {
        const QDateTime at(d, QTime(0, 0));
        return field ? db::toStorage(db.engine(), *field, db::Value(at)) : QVariant(at);
    };
    // The day is a half-open range from midnight to the next midnight: for 5 March a step at 23:59
    // counts, one at 00:00 on 6 March does not.
    const QVariant from = bound(day), to = bound(day.addDays(1));
    // The names fill the {} places in order, so `ist_ddatum` is given twice, once for each bound.
    // The engine's literal for false goes into %1 afterwards, and the values in the braces follow
    // the question marks.
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = 1 AND {} >= ? AND {} < ? AND row_deleted = %1",
                                 F::istzeit::kTable, F::istzeit::ist_nperid, F::istzeit::ist_nart, F::istzeit::ist_ddatum,
                                 F::istzeit::ist_ddatum)
                         .arg(db.falseLiteral()),
                     {user, from, to})
        .toInt();
}

}  // namespace mivo::navigator
