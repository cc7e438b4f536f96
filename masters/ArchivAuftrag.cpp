#include "masters/ArchivAuftrag.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/procs/Environment.h"
#include "masters/ArchivBruecke.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/PathMapper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace mivo::masters {

namespace {

// One wait for a file: looks at once, then after each of up to `mal` single-shot waits; deletes
// itself when done, and with its owner before that.
class Dateiwarter : public QObject {
public:
    Dateiwarter(QString datei, int mal, int ms, std::function<void(bool)> fertig, QObject* besitzer)
        : QObject(besitzer), datei_(std::move(datei)), mal_(mal), fertig_(std::move(fertig)) {
        timer_.setSingleShot(true);
        timer_.setInterval(std::max(1, ms));
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { pruefen(); });
    }
    void starten() {
        if (QFileInfo::exists(datei_) || mal_ <= 0) {
            beenden(QFileInfo::exists(datei_));
            return;
        }
        frame::setStatusText(QStringLiteral("Warte auf Datei ") + QDir::toNativeSeparators(datei_));
        timer_.start();
    }

private:
    void pruefen() {
        ++gewartet_;
        if (QFileInfo::exists(datei_) || gewartet_ >= mal_) {
            beenden(QFileInfo::exists(datei_));
            return;
        }
        timer_.start();
    }
    void beenden(bool vorhanden) {
        frame::setStatusText({});
        deleteLater();
        if (auto f = std::exchange(fertig_, {}))
            f(vorhanden);
    }

    QString datei_;
    int mal_;
    int gewartet_ = 0;
    std::function<void(bool)> fertig_;
    QTimer timer_;
};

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

void aufDateiWarten(const QString& datei, const ArchivWarten& w, QObject* besitzer, std::function<void(bool)> fertig) {
    (new Dateiwarter(datei, w.mal, w.warteMs, std::move(fertig), besitzer))->starten();
}

ArchivErgebnis archivAntwortAuswerten(const QString& datei, const ArchivWarten& w, bool behalten) {
    ArchivErgebnis e;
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

ArchivErgebnis archivAufrufen(const QString& argument, const QString& datei, const ArchivWarten& w, bool behalten) {
    ArchivErgebnis e;
    if (!archivBruecke().starten({argument}, &e.fehler))
        return e;
    if (!QFileInfo::exists(datei)) {
        // The caller's window stays as it is while it waits: no input reaches it, but it paints.
        QEventLoop schleife;
        bool fertig = false;
        aufDateiWarten(datei, w, &schleife, [&](bool) {
            fertig = true;
            schleife.quit();
        });
        if (!fertig)
            schleife.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return archivAntwortAuswerten(datei, w, behalten);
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
