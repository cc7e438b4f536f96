#include "frame/dialogs/NichtVerfuegbar.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

namespace mivo::frame {

namespace {
Q_LOGGING_CATEGORY(lcHooks, "mivo.hooks")

// A missing neighbour is met at every save or click; its name is worth one line, not many.
void logOnce(const QString& hook, const QString& text) {
    static QMutex mutex;
    static QSet<QString> logged;
    {
        QMutexLocker lock(&mutex);
        if (logged.contains(hook))
            return;
        logged.insert(hook);
    }
    qCInfo(lcHooks).noquote() << "nicht verfügbar:" << hook << "-" << text;
}
}  // namespace

QString nichtVerfuegbarText(QAnyStringView hook, const QString& text) {
    const QString name = hook.toString();
    const QString sentence =
        text.isEmpty() ? QStringLiteral("Die Funktion „%1“ ist nicht verfügbar.").arg(name) : text;
    logOnce(name, sentence);
    return sentence;
}

void nichtVerfuegbar(QAnyStringView hook, const QString& text, int type, const QString& title) {
    basemsgbox(nichtVerfuegbarText(hook, text), type, title);
}

}  // namespace mivo::frame
