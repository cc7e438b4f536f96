/*
 * Scans a page to an intermediate image, asks for a name and writes the image as TIFF into the
 * given folder. The result is the path of the new file, or an empty string when scan, name or
 * writing did not succeed.
 */
#include "sales/leasing/Leihscan.h"

#include "frame/dialogs/MessageService.h"
#include "sales/outside/Belegordner.h"
#include "sales/outside/Scanner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace mivo::sales::leasing {

namespace {
const QString kTitel = QStringLiteral("Scannen");
}

QString scanZiel(const QString& ordner, const QString& eingabe) {
    return QDir(ordner).filePath(outside::scanName(eingabe) + QStringLiteral(".tif"));
}

QString scannenAlsTiff(const QString& ordner) {
    const QString bild = outside::scanEinlesen();
    if (bild.isEmpty())
        return {};
    const QString vorschlag = QStringLiteral("Scan vom ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const std::optional<QString> name = frame::inputOrCancel(
        kTitel, QStringLiteral("Bitte geben Sie einen Namen für die zu scannende Datei ein (ohne Endung!)"), vorschlag);
    QString geschrieben;
    // A name with nothing left after cleaning is treated like Cancel: nothing is written and no
    // message appears.
    if (name && !outside::scanName(*name).isEmpty()) {
        const QString ziel = scanZiel(ordner, *name);
        QString fehler;
        if (outside::scanSpeichern(bild, ziel, &fehler))
            geschrieben = ziel;
        else
            frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
    }
    // The intermediate image is removed after success, a failed write and a cancelled name alike.
    QFile::remove(bild);
    return geschrieben;
}

}  // namespace mivo::sales::leasing
