#include "office/projects/ProjektDokumente.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "sales/outside/Anhangordner.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;

QString projektordnerWurzel() {
    QString wurzel = frame::getglobsetting(QStringLiteral("documentpath")).trimmed();
    const QDir programm(sales::outside::programmOrdner());
    if (wurzel.isEmpty())
        return programm.filePath(QStringLiteral("auftragsordner"));
    wurzel = QDir::fromNativeSeparators(wurzel);
    return QDir::cleanPath(QDir::isRelativePath(wurzel) ? programm.filePath(wurzel) : wurzel);
}

QString projektordner(const QString& projektnummer) {
    // A number holding a separator or naming a parent must not lead out of the root.
    QString nummer = projektnummer.trimmed();
    nummer.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (nummer.isEmpty() || nummer == u"." || nummer == u"..")
        return {};
    return QDir(projektordnerWurzel()).filePath(nummer);
}

bool ordnerAnlegen(const QString& ordner, QString* fehler) {
    const QString ziel = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    QStringList fehlend;
    for (QString p = ziel; !QFileInfo(p).exists(); p = QFileInfo(p).path()) {
        fehlend.prepend(p);
        if (QFileInfo(p).path() == p)
            break;
    }
    QStringList gemacht;
    for (const QString& p : fehlend) {
        if (!QDir().mkdir(p) || !QFileInfo(p).isDir()) {
            // Nothing half made: the parents made for this folder go again, newest first.
            for (auto it = gemacht.crbegin(); it != gemacht.crend(); ++it)
                QDir().rmdir(*it);
            if (fehler)
                *fehler = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel));
            return false;
        }
        gemacht << p;
    }
    if (!QFileInfo(ziel).isDir()) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel));
        return false;
    }
    return true;
}

QString projektordnerOeffnen(Projekt& projekt) {
    const QString ordner = projektordner(projekt.auftrag().value(QString::fromUtf8(A::auf_cfaufnr)).toString());
    if (ordner.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Das Projekt hat noch keine Nummer: sein Ordner kann nicht angelegt werden."), frame::IconStop,
                          QStringLiteral("Dokumente"));
        return {};
    }
    QString fehler;
    if (!ordnerAnlegen(ordner, &fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("Dokumente"));
        return {};
    }
    return ordner;
}

}  // namespace mivo::office::projects
