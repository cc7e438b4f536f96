#include "frame/core/AppEvents.h"

#include "frame/core/AppContext.h"

#include <QMutex>
#include <QSet>

namespace mivo::frame {

AppEvents& appEvents() {
    static AppEvents events;
    return events;
}

void setStatusText(const QString& text) { emit appEvents().statusTextChanged(text); }

void setStatusNotice(const QString& text) {
    setStatusText(text);
    emit appEvents().statusNoticeGiven(text);
}

namespace {
struct Told {
    QMutex mutex;
    QSet<QString> texts;
};
Told& told() {
    static Told t;
    return t;
}
}  // namespace

void setStatusTextOnce(const QString& text) {
    {
        QMutexLocker lock(&told().mutex);
        if (told().texts.contains(text))
            return;
        told().texts.insert(text);
    }
    setStatusText(text);
}

void requestListAfterSave(bool newEntry, qint64 id) {
    RefreshRequests& flags = appContext().refresh;
    flags.laktualisieren = true;
    if (newEntry) {
        flags.lneuereintrag = true;
        appContext().nav.akt_nid = id;
    }
    // Emitted with every flag set: a listener may serve the request at once.
    emit appEvents().listRefreshRequested();
    if (newEntry)
        emit appEvents().newEntrySaved(id);
}

void forgetStatusTextsTold() {
    QMutexLocker lock(&told().mutex);
    told().texts.clear();
}

}  // namespace mivo::frame
