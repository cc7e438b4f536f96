/*
 * Wraps a form factory into a mode handler that blocks in a local event loop until the form closes
 * or is destroyed, then puts back the error log location that was in force before.
 */
#include "frame/forms/KioskMode.h"

#include "frame/errors/ErrorLog.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace mivo::frame {

namespace {

// Ends the loop when the form closes or goes away.
class CloseWatch : public QObject {
public:
    // The form owns the watcher, so the bare new in kioskMode needs no delete of its own.
    CloseWatch(QWidget& form, QEventLoop& loop) : QObject(&form), loop_(loop) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued, so the form finishes handling its close event before the loop ends.
        if (event->type() == QEvent::Close)
            QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

ModeHandler kioskMode(StationFormFactory factory) {
    return [factory = std::move(factory)](ModeRun& run) {
        // Read before applyModeIdentity, or the restore at the end would put back the mode's own
        // location.
        const QString folder = errorLogFolder();
        const QString name = errorLogName();
        applyModeIdentity(run.spec, run.arguments, run.context);
        QPointer<QWidget> form = factory ? factory(run) : nullptr;
        int code = 1;
        if (form) {
            QEventLoop loop;
            new CloseWatch(*form, loop);
            QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
            form->hide();
            form->show();
            loop.exec();
            // The QPointer is null if the form deleted itself on closing, and deleting null does
            // nothing.
            delete form.data();
            code = 0;
        }
        // The mode's own log ends with it.
        setErrorLogLocation(folder, name);
        return code;
    };
}

}  // namespace mivo::frame
