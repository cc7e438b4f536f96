#include "exchange/cad/Gaeb.h"

#include "exchange/cad/Gaeb2000.h"
#include "exchange/cad/Gaeb90.h"
#include "exchange/cad/GaebXml.h"
#include "platform/os/Einlesegrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::exchange::cad {

GaebLesung gaebLesen(const QString& datei, bool& bekannt) {
    const QString endung = QFileInfo(datei).suffix().left(1).toUpper();
    bekannt = endung == QLatin1String("P") || endung == QLatin1String("D") || endung == QLatin1String("X");
    if (!bekannt)
        return {};
    GaebLesung e;
    if (const std::optional<QString> zuGross = os::zuGrossZumEinlesen(datei)) {
        e.fehler = *zuGross;
        return e;
    }
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        e.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(datei));
        return e;
    }
    if (endung == QLatin1String("P"))
        return gaeb2000(f, datei);
    if (endung == QLatin1String("D"))
        return gaeb90(f, datei);
    return gaebxml(f, datei);
}

}  // namespace mivo::exchange::cad
