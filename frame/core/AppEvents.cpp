#include "frame/core/AppEvents.h"

#include <QMutex>
#include <QSet>

namespace mivo::frame {

AppEvents& appEvents() {
    static AppEvents events;
    return events;
}

void setStatusText(const QString& text) { emit appEvents().statusTextChanged(text); }

void setStatusTextOnce(const QString& text) {
    static QMutex mutex;
    static QSet<QString> told;
    {
        QMutexLocker lock(&mutex);
        if (told.contains(text))
            return;
        told.insert(text);
    }
    setStatusText(text);
}

}  // namespace mivo::frame
