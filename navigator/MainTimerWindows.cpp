/*
 * Connects the main timers to real windows: it fills the hooks with pop-ups, message boxes, the
 * form-closing routine and the program exit, then starts the timers. When a tick finds something
 * due, its hook opens a modeless window over the frame. That window's destruction is reported back
 * to the scheduler, which closes the round trip. Link buttons in the pop-ups lead to
 * openPopupLink, which opens an entry form or dials.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/CloseWindows.h"
#include "frame/forms/FrmMessageWindows.h"
#include "frame/reminders/MessagePopup.h"
#include "frame/reminders/ReminderPopup.h"
#include "navigator/MainTimers.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace mivo::navigator {

namespace {
// Every other visible top-level window: the entry forms and pop-ups in front of the frame.
QList<QPointer<QWidget>> openWindows(QMainWindow* frameWindow) {
    // Guarded pointers are needed because closing one window can delete others in the list; those
    // entries then turn null instead of dangling.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != frameWindow && w->isVisible() && !qobject_cast<QMenu*>(w))
            open << QPointer<QWidget>(w);
    return open;
}

// F9 opens `st2arbeitsplatz` without values, F7 with 0 and 2; each key is bound once and kept.
void bindHotKeys(QMainWindow* frameWindow) {
    // The arguments are passed to the form in this order: F7 gives 0 and then 2, F9 an empty list.
    const struct {
        const char* name;
        Qt::Key key;
        QVariantList args;
    } keys[] = {{"hotkeyF9", Qt::Key_F9, {}}, {"hotkeyF7", Qt::Key_F7, {0, 2}}};
    for (const auto& k : keys) {
        const QString name = QString::fromLatin1(k.name);
        // The minute tick calls this again and again. The object name shows that a key is already
        // bound; a second shortcut on the same key would make it ambiguous in Qt, and activated
        // would no longer fire.
        if (frameWindow->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly))
            continue;
        auto* s = new QShortcut(QKeySequence(k.key), frameWindow);
        s->setObjectName(name);
        // Application scope lets the keys work while an entry form or pop-up has the focus, not
        // just the frame.
        s->setContext(Qt::ApplicationShortcut);
        const QVariantList args = k.args;
        QObject::connect(s, &QShortcut::activated, frameWindow, [args] {
            nav::openEntryForm({QStringLiteral("st2arbeitsplatz"), args, false, false});
        });
    }
}

}  // namespace

namespace {
// The records a pop-up links to.
constexpr const char* kPopupLinkFormNames[] = {"adresse", "auftrag", "bestell", "eingangsrg", "aufgab"};
}  // namespace

// Only "anrufen" is special: its argument is a number for the subsystem, with an empty name, and
// the answer is not used. Any other form name is opened with the argument as its single value.
void openPopupLink(const QString& form, const QVariant& argument) {
    if (form == QLatin1String("anrufen")) {
        QVariantMap answer;
        nav::runSubsystem(QStringLiteral("anrufen"), {{QStringLiteral("nummer"), argument}, {QStringLiteral("name"), QString()}}, answer);
        return;
    }
    nav::openEntryForm({form, {argument}, false, false});
}

MainTimers* startMainTimers(QMainWindow* frameWindow, db::Database& db, QLabel* orderRelated) {
    // Created with empty hooks first, because the hooks below capture this pointer. The frame
    // window is its parent and deletes it.
    auto* timers = new MainTimers(db, {}, frameWindow);
    MainTimerHooks h;
    h.modalOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    h.showReminder = [frameWindow, timers, &db](const frame::DueReminder& r) {
        auto popup = std::make_unique<frame::ReminderPopup>(db, r.taskId, r.reminderId, QDateTime::currentDateTime());
        auto* w = new frame::FrmMessageWindow(std::move(popup), openPopupLink, frameWindow);
        w->setAttribute(Qt::WA_DeleteOnClose);
        const qint64 id = r.reminderId;
        // Bound to destruction, not to a button, so every way of closing the pop-up is reported.
        // With the timers as context object, the connection ends if they are deleted first.
        QObject::connect(w, &QObject::destroyed, timers, [timers, id] { timers->scheduler().reminderClosed(id); });
        w->show();
        w->raise();
    };
    h.showMessage = [frameWindow, timers, &db](qint64 messageId) {
        std::unique_ptr<frame::MessagePopup> popup = frame::MessagePopup::open(db, messageId);
        if (!popup) {
            // No window will open for this message, so it is reported as closed at once; otherwise
            // the scheduler would get no closing report for it.
            timers->scheduler().messageClosed(messageId);
            return;
        }
        auto* w = new frame::FrmMessage2Window(std::move(popup), frame::appContext().user.nuserlogin, openPopupLink,
                                               frameWindow);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(w, &QObject::destroyed, timers, [timers, messageId] { timers->scheduler().messageClosed(messageId); });
        w->show();
        w->raise();
    };
    h.announce = [](const QString& text, const QString& title) {
        if (!text.isEmpty())
            frame::basemsgbox(text, frame::IconInformation, title, 10);
    };
    h.saveOpenForms = [frameWindow] {
        const QList<QPointer<QWidget>> open = openWindows(frameWindow);
        // True only if the number of closed windows equals the number found open. With three open
        // and two closed the end is put off; with none open it goes ahead.
        return frame::close_windows(open, 0) == open.size();
    };
    h.quit = [] { QCoreApplication::exit(0); };
    h.showOrderRelated = [orderRelated](bool none) {
        if (orderRelated)
            orderRelated->setVisible(none);
    };
    h.bindHotKeys = [frameWindow] { bindHotKeys(frameWindow); };
    timers->setHooks(std::move(h));
    // Started last, when the hooks are in place, so no tick runs without them.
    for (QTimer* t : {timers->reminderTimer(), timers->updateTimer(), timers->importTimer(), timers->minuteTimer(),
                      timers->orderRelatedTimer()})
        t->start();
    return timers;
}

}  // namespace mivo::navigator
