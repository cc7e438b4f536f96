#include "masters/ArchivAuftrag.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/procs/Environment.h"
#include "masters/ArchivBruecke.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/PathMapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace mivo::masters {

namespace {

// One of the waits for the answer file: at most `ms`, ended early when the file arrives.
void einmalWarten(const QString& datei, int ms) {
    frame::setStatusText(QStringLiteral("Warte auf Datei ") + QDir::toNativeSeparators(datei));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !QFileInfo::exists(datei)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, ms - t.elapsed())));
    }
}

}  // namespace

QString archivSatz(const QStringList& felder) { return felder.join(kSatzTrenner); }

bool archivParameterDatei(const QString& pfad, const QStringList& zeilen, QString* fehler) {
    QByteArray bytes;
    ini::encodeCp1252(zeilen.join(QStringLiteral("\r\n")), bytes);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    return true;
}

QString archivRueckgabeDatei(const QString& ordner, const QString& endung) {
    static const QString zeichen = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QDir dir(ordner.isEmpty() ? QDir::tempPath() : ordner);
    for (;;) {
        QString name;
        for (int i = 0; i < 8; ++i)
            name += zeichen.at(QRandomGenerator::global()->bounded(int(zeichen.size())));
        if (!dir.exists(name + endung))
            return dir.filePath(name + endung);
    }
}

QString archivAntwortLesen(const QString& datei) {
    QElapsedTimer t;
    t.start();
    qint64 vorher = -1;
    for (;;) {
        const qint64 groesse = QFileInfo(datei).size();
        if ((groesse > 0 && groesse == vorher) || t.elapsed() >= 2000)
            break;
        vorher = groesse;
        QThread::msleep(100);
    }
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? ini::decodeCp1252(f.readAll()) : QString();
}

ArchivErgebnis archivAufrufen(const QString& argument, const QString& datei, const ArchivWarten& w, bool behalten) {
    ArchivErgebnis e;
    if (!archivBruecke().starten({argument}, &e.fehler))
        return e;
    for (int i = 0; i < w.mal && !QFileInfo::exists(datei); ++i)
        einmalWarten(datei, w.warteMs);
    frame::setStatusText({});
    if (!QFileInfo::exists(datei)) {
        e.antwort = ArchivAntwort::KeineAntwort;
        return e;
    }
    e.text = archivAntwortLesen(datei);
    if (e.text.startsWith(QStringLiteral("abbruch"))) {
        e.antwort = ArchivAntwort::Abbruch;
    } else if (const std::optional<QString> name = kopieName(e.text, w.jetzt.isValid() ? w.jetzt : QDateTime::currentDateTime())) {
        e.antwort = ArchivAntwort::Name;
        e.name = *name;
    } else {
        e.antwort = ArchivAntwort::KeinName;
    }
    if (!behalten || e.antwort != ArchivAntwort::Name)
        QFile::remove(datei);
    return e;
}

std::optional<QString> archivKopieAblegen(const QString& datei, const QString& name, const QString& ordner, const os::PathMapper* pfade) {
    const QString ziel = QDir(ordner).filePath(name);
    QDir().mkpath(ordner);
    QFile::remove(ziel);
    if (!QFile::copy(datei, ziel)) {
        frame::basemsgbox(QStringLiteral("Die Datei %1 lässt sich nicht anlegen; es wurde nichts angehängt.").arg(QDir::toNativeSeparators(ziel)),
                          frame::IconStop, QStringLiteral("ELO"));
        return std::nullopt;
    }
    static const os::PathMapper ohneRegeln;
    return frame::getuncpath(ziel, pfade ? *pfade : ohneRegeln);
}

}  // namespace mivo::masters
