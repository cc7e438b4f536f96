#include "frame/core/AppEvents.h"

#include <QMutex>
#include <QSet>

namespace mivo::frame {

AppEvents& appEvents() {
    static AppEvents events;
    return events;
}

void setStatusText(const QString& text) { emit appEvents().statusTextChanged(text); }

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

void forgetStatusTextsTold() {
    QMutexLocker lock(&told().mutex);
    told().texts.clear();
}

}  // namespace mivo::frame
