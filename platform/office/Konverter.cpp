/*
 * Runs LibreOffice's soffice as a child process to convert or print one file. konvertieren() and
 * drucken() build the arguments and leave starting, waiting and judging the exit to laufen(),
 * which gives each run a temporary profile. The calls block until the process ends or its time
 * runs out.
 */
#include "platform/office/Konverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace mivo::officefile {

namespace {

// Three minutes for one run; konvertieren() may use them twice.
constexpr int kWarteMs = 180000;

// `profil` has to outlive the process, since its destructor deletes the folder. Succeeds only on a
// normal exit with code 0 in time.
bool laufen(const QStringList& argumente, QString& ausgabe) {
    const QString programm = officeProgramm();
    QTemporaryDir profil;
    if (programm.isEmpty() || !profil.isValid())
        return false;
    QStringList alle{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.path()).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
    alle << argumente;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, alle);
    if (!p.waitForStarted())
        return false;
    const bool fertig = p.waitForFinished(kWarteMs);
    if (!fertig) {
        // Waits again after the kill, so the process is gone before its profile folder is deleted.
        p.kill();
        p.waitForFinished();
    }
    ausgabe = QString::fromLocal8Bit(p.readAll());
    return fertig && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

QString officeProgramm() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString konvertieren(const QString& datei, const QString& format, const QString& zielordner, QString& fehler) {
    if (officeProgramm().isEmpty()) {
        fehler = QStringLiteral("Die Umwandlung von Office-Dateien ist nicht verfügbar (LibreOffice fehlt).");
        return {};
    }
    // Only the part before the first colon is the file ending: "pdf:calc_pdf_Export" gives "pdf".
    // The suite names its output likewise, so "a.b.xlsx" becomes "a.b.pdf".
    const QString endung = format.section(u':', 0, 0);
    const QString ziel = QDir(zielordner).filePath(QFileInfo(datei).completeBaseName() + u'.' + endung);
    // With an older target gone, its existence after the run shows that this run wrote it.
    QFile::remove(ziel);
    QString ausgabe;
    // Absolute paths: a file name cannot pass for an option.
    const QStringList argumente{QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), QDir(zielordner).absolutePath(),
                                QFileInfo(datei).absoluteFilePath()};
    // A first start on a fresh profile now and then ends without writing the target under load;
    // a second run on its own profile does.
    bool ok = laufen(argumente, ausgabe) && QFileInfo::exists(ziel);
    if (!ok)
        ok = laufen(argumente, ausgabe) && QFileInfo::exists(ziel);
    if (!ok) {
        fehler = QStringLiteral("Die Datei „%1“ lässt sich nicht umwandeln.").arg(QFileInfo(datei).fileName());
        return {};
    }
    return ziel;
}

bool drucken(const QString& datei, const QString& drucker, QString& fehler) {
    if (officeProgramm().isEmpty()) {
        fehler = QStringLiteral("Das Drucken von Office-Dateien ist nicht verfügbar (LibreOffice fehlt).");
        return false;
    }
    // Unlike a conversion, printing is tried once: a repeat could put the same pages out twice.
    QStringList argumente;
    if (drucker.isEmpty())
        argumente << QStringLiteral("-p");
    else
        argumente << QStringLiteral("--pt") << drucker;
    argumente << QFileInfo(datei).absoluteFilePath();
    QString ausgabe;
    if (!laufen(argumente, ausgabe)) {
        fehler = QStringLiteral("Die Datei „%1“ ließ sich nicht drucken.").arg(QFileInfo(datei).fileName());
        return false;
    }
    return true;
}

}  // namespace mivo::officefile
