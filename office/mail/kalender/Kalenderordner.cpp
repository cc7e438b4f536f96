/*
 * Writes a calendar item as an .ics file into a folder and asks the desktop to open it. The folder
 * itself is the only index: `finden` reads the identity out of the files there until task number
 * and creation time both match. A hit is rewritten under its old name, a miss gets a fresh
 * identity and a name made from it. Failing to create the folder or write the file ends in
 * `fehler`; failing to open the file only fills `hinweis`.
 */
#include "office/mail/kalender/Kalenderordner.h"

#include "frame/core/LocalSettings.h"
#include "office/mail/MailDienste.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace mivo::office::mail::kalender {

QString kalenderordner() {
    const QString standard = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("mivo-Kalender"));
    const QString o = frame::getsetting(QStringLiteral("kalenderordner"), standard).toString().trimmed();
    return o.isEmpty() ? standard : o;
}

namespace {

// The file of this entry's item created at `erstellt`; walks the folder item by item.
QString finden(const QDir& ordner, qint64 aufgabe, const QDateTime& erstellt, Identitaet& id) {
    // Without a valid time nothing can match, so the folder is not read and the caller makes a new
    // item.
    if (!erstellt.isValid())
        return {};
    for (const QString& name : ordner.entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const Identitaet gelesen = icsIdentitaet(f.readAll());
        // Compared in whole seconds, so a time that lost its milliseconds in storage still
        // matches.
        if (gelesen.aufgabe == aufgabe && gelesen.erstellt.toSecsSinceEpoch() == erstellt.toSecsSinceEpoch()) {
            id = gelesen;
            return f.fileName();
        }
    }
    return {};
}

}  // namespace

Ordnerergebnis inDenKalenderordner(const QString& pfad, const Kalendereintrag& e, const QDateTime& erstellt) {
    Ordnerergebnis r;
    QDir ordner(pfad);
    // An empty path is refused first, because QDir takes it as the current directory.
    if (pfad.trimmed().isEmpty() || !ordner.mkpath(QStringLiteral("."))) {
        r.fehler = QStringLiteral("Der Kalenderordner \"%1\" kann nicht angelegt werden.").arg(pfad);
        return r;
    }
    Identitaet id;
    QString datei = finden(ordner, e.aufgabe, erstellt, id);
    if (datei.isEmpty()) {
        id = neueIdentitaet(e.aufgabe);
        datei = ordner.filePath(QString(id.uid).replace(QLatin1Char('@'), QLatin1Char('-')) + QStringLiteral(".ics"));
    } else {
        // The uid stays and only the revision rises, so it remains the same calendar item.
        ++id.sequenz;
    }
    // QSaveFile replaces the target only in `commit`, so a failed write leaves the previous file
    // whole.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(icsText(e, id)) < 0 || !f.commit()) {
        r.fehler = QStringLiteral("Die Kalenderdatei \"%1\" kann nicht geschrieben werden.").arg(datei);
        return r;
    }
    r.erstellt = id.erstellt;
    r.datei = datei;
    const auto& oeffnen = mailDienste().dateiOeffnen;
    if (!oeffnen || !oeffnen(datei))
        r.hinweis = QStringLiteral("Der Kalender konnte den Eintrag nicht öffnen; er liegt in \"%1\".").arg(datei);
    return r;
}

}  // namespace mivo::office::mail::kalender
