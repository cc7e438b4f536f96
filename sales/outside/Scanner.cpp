#include "sales/outside/Scanner.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/report/TiffPages.h"
#include "sales/outside/Belegordner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace mivo::sales::outside {

namespace {
Scanner*& gesetzt() {
    static Scanner* s = nullptr;
    return s;
}

QString programm() { return QStandardPaths::findExecutable(QStringLiteral("scanimage")); }
const QString kTitel = QStringLiteral("Scannen");
}  // namespace

QString scannenFehlt() {
    return frame::nichtVerfuegbarText("scanimage", QStringLiteral("Das Scannen ist an diesem Arbeitsplatz nicht verfügbar."));
}

bool SaneScanner::vorhanden() const { return !programm().isEmpty(); }

QStringList SaneScanner::quellen(QString* fehler) {
    if (!vorhanden()) {
        *fehler = scannenFehlt();
        return {};
    }
    QProcess p;
    // One device a line, by its SANE name.
    p.start(programm(), {QStringLiteral("-f"), QStringLiteral("%d%n")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *fehler = QStringLiteral("Die Scanner lassen sich nicht abfragen: %1").arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return {};
    }
    QStringList liste;
    for (const QString& z : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!z.trimmed().isEmpty())
            liste << z.trimmed();
    if (liste.isEmpty())
        *fehler = QStringLiteral("Es ist kein Scanner angeschlossen.");
    return liste;
}

bool SaneScanner::scannen(const QString& quelle, const QString& bilddatei, QString* fehler) {
    QProcess p;
    p.setStandardOutputFile(bilddatei);
    p.start(programm(), {QStringLiteral("-d"), quelle, QStringLiteral("--format=pnm")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *fehler = QStringLiteral("Das Scannen ist fehlgeschlagen: %1").arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        QFile::remove(bilddatei);
        return false;
    }
    return true;
}

void setScanner(Scanner* s) { gesetzt() = s; }

Scanner& scanner() {
    static SaneScanner sane;
    return gesetzt() ? *gesetzt() : sane;
}

bool scanSpeichern(const QString& bilddatei, const QString& ziel, QString* fehler) {
    const QString typ = QFileInfo(ziel).suffix().toUpper();
    static const QStringList bekannt{QStringLiteral("PDF"), QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("TIF"),
                                     QStringLiteral("TIFF")};
    if (!bekannt.contains(typ)) {
        *fehler = QStringLiteral("Format (noch) nicht unterstützt");
        return false;
    }
    const QImage bild(bilddatei);
    if (bild.isNull()) {
        *fehler = QStringLiteral("Das gescannte Bild lässt sich nicht lesen.");
        return false;
    }
    bool ok = false;
    if (typ == u"PDF") {
        QPdfWriter pdf(ziel);
        pdf.setResolution(150);
        pdf.setPageSize(QPageSize(QSizeF(bild.width() * 25.4 / 150.0, bild.height() * 25.4 / 150.0), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter maler;
        if ((ok = maler.begin(&pdf))) {
            maler.drawImage(QRect(0, 0, pdf.width(), pdf.height()), bild);
            ok = maler.end();
        }
    } else if (typ.startsWith(u"J")) {
        ok = bild.save(ziel, "JPG");
    } else {
        ok = report::writeTiffPages(ziel, {bild}, fehler);
    }
    if (!ok && fehler->isEmpty())
        *fehler = QStringLiteral("Die Datei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(ziel));
    return ok;
}

QString scanEinlesen() {
    Scanner& s = scanner();
    QString fehler;
    const QStringList quellen = s.vorhanden() ? s.quellen(&fehler) : QStringList();
    if (quellen.isEmpty()) {
        frame::basemsgbox(fehler.isEmpty() ? scannenFehlt() : fehler, frame::IconInformation, kTitel);
        return {};
    }
    int wahl = 0;
    if (quellen.size() > 1) {
        const frame::ChoiceAnswer a = frame::druckauswahl(QStringLiteral("Scanner"), quellen);
        if (a.cancelled)
            return {};
        wahl = a.row;
    }
    const QString bild = QDir(QDir::tempPath()).filePath(QStringLiteral("scan.pnm"));
    if (!s.scannen(quellen.value(wahl), bild, &fehler)) {
        frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
        return {};
    }
    return bild;
}

QString scannenNach(const QString& zielOrdner) {
    const QString bild = scanEinlesen();
    if (bild.isEmpty())
        return {};
    QString fehler;
    const frame::FileNameAnswer antwort =
        frame::input2(kTitel, QStringLiteral("Bitte geben Sie einen Namen für die zu scannende Datei ein (ohne Endung!)"),
                      QStringLiteral("Scan vom ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    const QString ziel = QDir(zielOrdner).filePath(scanName(antwort.fileName()));
    QString geschrieben;
    if (scanSpeichern(bild, ziel, &fehler))
        geschrieben = ziel;
    else
        frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
    QFile::remove(bild);
    return geschrieben;
}

}  // namespace mivo::sales::outside
