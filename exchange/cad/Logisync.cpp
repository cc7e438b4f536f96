/*
 * Renews the article export of the construction program and proves it readable by reading its
 * table `articles`. The checks for a profile cost type, a free file and the program's link come
 * before the rename, so a failure there leaves the export untouched. From the rename on, a failure
 * has to go through the lambda `abbrechen`, which writes the protocol and can move the old export
 * back. Success is told by `bereit` alone, which is set at the very end.
 */
#include "exchange/cad/Logisync.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "exchange/cad/Wscad.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/ByteRangeLock.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <limits>

namespace mivo::exchange::cad {

namespace {

namespace G = fields::stugrp;

const QString kAbbruch = QStringLiteral("Abbruch");

// One live cost type with "profile" anywhere in its name is enough, in upper or lower case:
// "Aluprofile" counts too.
bool kostenartProfile(db::Database& database) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE LOWER({}) LIKE ? AND ", G::grp_nid, G::kTable, G::grp_cbez) +
                                    db::liveRows(database),
                                {QStringLiteral("%profile%")});
    return q.next();
}

}  // namespace

void adderror(QString& protokoll, const QString& text) { protokoll += text + QStringLiteral("\r\r\n"); }

QString logisyncProtokollname(const QDateTime& zeitpunkt) {
    // Windows allows no colon in a file name, so the time 14:05:09 becomes 14_05_09.
    return QStringLiteral("Protokoll_%1.txt").arg(zeitpunkt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).replace(u':', u'_'));
}

// Tries to lock the whole range of the file and gives the lock back at once. The answer holds only
// for that moment, so the caller still has to look at the result of its rename.
bool dateiInBenutzung(const QString& datei) {
    os::ByteRangeLockFile f;
    if (!QFileInfo::exists(datei) || !f.open(datei))
        return false;  // the rename decides
    if (!f.tryLock(0, std::numeric_limits<qint64>::max(), true))
        return true;
    f.unlock(0, std::numeric_limits<qint64>::max());
    return false;
}

Logisynclauf logisync(db::Database& database, const QString& programmordner, const QDateTime& jetzt) {
    Logisynclauf lauf;
    const QDir programm(programmordner);
    const QString ordner = programm.filePath(QStringLiteral("Logisync"));
    QDir().mkpath(ordner);
    const QString mdb = programm.filePath(QStringLiteral("articles.mdb"));
    const QString alt = programm.filePath(QStringLiteral("articles.old"));
    // Set only after this run's own rename. An `articles.old` left by an earlier run is therefore
    // not moved back when there was no `articles.mdb` to begin with.
    bool verschoben = false;

    const auto abbrechen = [&](const QString& grund) {
        adderror(lauf.protokoll, grund);
        adderror(lauf.protokoll, kAbbruch);
        // The previous export stays usable when no fresh one came in its place.
        if (verschoben && !QFileInfo::exists(mdb))
            QFile::rename(alt, mdb);
        const QString datei = QDir(ordner).filePath(logisyncProtokollname(jetzt));
        QByteArray bytes;
        ini::encodeCp1252(lauf.protokoll, bytes);  // the protocol's texts are all in the code page
        QFile f(datei);
        // The file name is reported only when every byte was written; after a failed write
        // `protokolldatei` stays empty, and the text is still in `protokoll`.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size())
            lauf.protokolldatei = datei;
        return lauf;
    };

    if (!kostenartProfile(database))
        return abbrechen(QStringLiteral("Keine Kostenart Profile gefunden"));
    const QString inBenutzung = QStringLiteral("Datenbank kann nicht umbenannt werden, wird noch verwendet");
    const bool vorhanden = QFileInfo::exists(mdb);
    if (vorhanden && dateiInBenutzung(mdb))
        return abbrechen(inBenutzung);
    // Without the program nothing could replace the export: it is left where it is.
    articles::costing::Konstruktionsprogramm* programmLink = articles::costing::konstruktionsprogramm();
    if (!programmLink)
        return abbrechen(articles::costing::konstruktionsprogrammFehlt());
    if (vorhanden) {
        // `QFile::rename` does not overwrite an existing file, so the older copy has to go first.
        if (QFileInfo::exists(alt))
            QFile::remove(alt);
        if (!QFile::rename(mdb, alt))
            return abbrechen(inBenutzung);
        verschoben = true;
    }
    if (!programmLink->anmelden())
        return abbrechen(QStringLiteral("Anmeldung an das Logikal fehlgeschlagen"));
    if (!QFileInfo::exists(mdb)) {
        // The library's result is not looked at: a failed export shows in the check below.
        const qint64 job = programmLink->poBegin(0);
        programmLink->poSetObjDataF(job, QDir::toNativeSeparators(programm.filePath(QStringLiteral("p2.blb"))));
        programmLink->exportExecuteEx(job, 0, 1, QDir::toNativeSeparators(mdb));
        programmLink->poEnd(job);
    }
    QString fehler;
    // The rows are read and dropped, as only the success of reading counts. An empty table passes,
    // because it gives an empty list and not nullopt.
    if (!mdbTabelle(mdb, QStringLiteral("articles"), fehler))
        return abbrechen(QStringLiteral("Keine Verbindung zur Access Datenbank"));
    lauf.bereit = true;
    return lauf;
}

}  // namespace mivo::exchange::cad
