#include "platform/archive/Ablage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::archive {

namespace {

constexpr int kVersuche = 100000;

void setzen(QString* ziel, const QString& text) {
    if (ziel)
        *ziel = text;
}

QString native(const QString& p) { return QDir::toNativeSeparators(p); }

}  // namespace

std::optional<Ablage> ablegen(const QString& quelle, const QString& ordner, const std::function<Beschreibung(const QString& stamm)>& inhalt,
                              QString* fehler) {
    const QFileInfo q(quelle);
    if (!q.isFile()) {
        setzen(fehler, QStringLiteral("Datei %1 nicht gefunden").arg(native(q.absoluteFilePath())));
        return std::nullopt;
    }
    const QDir dir(ordner);
    if (!QDir().mkpath(ordner)) {
        setzen(fehler, QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(native(ordner)));
        return std::nullopt;
    }
    const QString stammQuelle = q.completeBaseName();
    const QString endung = q.suffix().isEmpty() ? QString() : QLatin1Char('.') + q.suffix();
    for (int n = 1; n <= kVersuche; ++n) {
        Ablage a;
        a.stamm = n == 1 ? stammQuelle : stammQuelle + QLatin1Char('_') + QString::number(n);
        a.kopie = dir.filePath(a.stamm + endung);
        a.beschreibung = dir.filePath(a.stamm + QLatin1Char('.') + kBeschreibungEndung);
        if (QFileInfo::exists(a.beschreibung) || QFileInfo::exists(a.kopie))
            continue;
        const QString vorlaeufig = a.beschreibung + QStringLiteral(".tmp");
        QFile anspruch(vorlaeufig);
        if (!anspruch.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;  // another filing holds this name
        // The other filing may have finished between the test above and the claim.
        if (QFileInfo::exists(a.beschreibung) || QFileInfo::exists(a.kopie)) {
            anspruch.close();
            anspruch.remove();
            continue;
        }
        const auto aufgeben = [&](const QString& grund) {
            anspruch.close();
            anspruch.remove();
            QFile::remove(a.kopie);
            setzen(fehler, grund);
            return std::nullopt;
        };
        // The claim covers the copy's name too, so a partial copy left by a failed copy is ours.
        if (!QFile::copy(q.absoluteFilePath(), a.kopie)) {
            if (!q.exists())
                return aufgeben(QStringLiteral("Datei %1 nicht gefunden").arg(native(q.absoluteFilePath())));
            return aufgeben(
                QStringLiteral("Die Datei %1 lässt sich nicht nach %2 kopieren.").arg(native(q.absoluteFilePath()), native(a.kopie)));
        }
        const QByteArray bytes = beschreibungBytes(inhalt(a.stamm));
        if (anspruch.write(bytes) != bytes.size() || !anspruch.flush())
            return aufgeben(QStringLiteral("Die Beschreibung %1 lässt sich nicht schreiben.").arg(native(a.beschreibung)));
        anspruch.close();
        if (!QFile::rename(vorlaeufig, a.beschreibung))
            return aufgeben(QStringLiteral("Die Beschreibung %1 lässt sich nicht anlegen.").arg(native(a.beschreibung)));
        return a;
    }
    setzen(fehler, QStringLiteral("Im Ordner %1 ist kein freier Name für %2 zu finden.").arg(native(ordner), q.fileName()));
    return std::nullopt;
}

}  // namespace mivo::archive
