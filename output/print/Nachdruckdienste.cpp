#include "output/print/Nachdruckdienste.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::output::print {

Nachdruckdienste& nachdruckdienste() {
    static Nachdruckdienste d;
    return d;
}

void dienstFehlt(const char* name) {
    frame::basemsgbox(QStringLiteral("%1 nicht verfügbar").arg(QString::fromUtf8(name)), frame::IconExclamation);
}

QString druckVorgabe(const QString& key) {
    static const std::pair<const char*, const char*> vorgaben[] = {{"GutschriftSperren", "1"}, {"lagerbuchenls", "1"}};
    for (const auto& [k, v] : vorgaben)
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(v);
    if (key.compare(QLatin1String("ausdrucke"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("DocumentPath"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("faxserver"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("0");
}

}  // namespace mivo::output::print
