/*
 * Saves and closes open forms through Qt's meta-object system, so a form needs no common base
 * class: close_windows closes a form only after saveForm returned true.
 */
#include "frame/forms/CloseWindows.h"

#include <QLoggingCategory>
#include <QMetaMethod>

namespace mivo::frame {

namespace {
Q_LOGGING_CATEGORY(lcForms, "mivo.forms")
}  // namespace

bool saveForm(QWidget* form) {
    const QMetaObject* meta = form->metaObject();
    if (meta->indexOfMethod("saveall()") < 0)
        return true;
    bool saved = true;
    try {
        // The call fails when saveall() returns something other than bool, such as void; the retry
        // then succeeds if the method could be run.
        if (!QMetaObject::invokeMethod(form, "saveall", Qt::DirectConnection,
                                       Q_RETURN_ARG(bool, saved)))
            // A saveall() without a result value.
            return QMetaObject::invokeMethod(form, "saveall", Qt::DirectConnection);
    } catch (const std::exception& error) {
        qCWarning(lcForms) << form->objectName() << "saveall:" << error.what();
        return false;
    } catch (...) {
        return false;
    }
    return saved;
}

int close_windows(const QList<QPointer<QWidget>>& openForms, int keep) {
    int closed = 0;
    // With five entries and keep 2 the indices run 4, 3, 2; a negative keep counts as 0.
    for (qsizetype i = openForms.size() - 1; i >= qMax(0, keep); --i) {
        QWidget* form = openForms[i];
        if (!form || form->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (!saveForm(form))
            continue;
        form->close();
        form->deleteLater();
        ++closed;
    }
    return closed;
}

}  // namespace mivo::frame
