/*
 * Finds the picture file of the logo and, if asked, keeps a copy per user and tenant in the
 * temporary folder. The copy carries the file time of its source, which is how a later call sees
 * whether it is still current. The returned path existed when checked; otherwise the result is
 * empty.
 */
#include "navigator/services/FirmLogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::navigator {

namespace {

const QString kLogo = QStringLiteral("logo.gif");

// The tenant's name becomes part of a folder name: only harmless characters.
QString folderSafe(const QString& text) {
    // "A&B 1" becomes "A_B_1".
    QString out;
    for (const QChar c : text)
        out += c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return out;
}

// Copies beside the target first, so a broken copy never replaces a good one.
bool refreshCopy(const QString& source, const QString& target) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && to.lastModified() == from.lastModified())
        return true;
    const QString part = target + QStringLiteral(".neu");
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return false;
    QFile copy(part);
    // Without the source's time on the copy, the comparison above would differ on the next call
    // and copy again.
    if (!copy.open(QIODevice::ReadWrite) || !copy.setFileTime(from.lastModified(), QFileDevice::FileModificationTime)) {
        QFile::remove(part);
        return false;
    }
    copy.close();
    // QFile::rename does not overwrite, so the old copy has to go first.
    QFile::remove(target);
    return QFile::rename(part, target);
}

}  // namespace

QString firmLogoFile(const FirmLogoPlace& place) {
    const QString inData = QDir(place.datapath).filePath(kLogo);
    const QString file = !place.datapath.isEmpty() && QFileInfo::exists(inData) ? inData : kLogo;
    if (place.localCopy) {
        const QString folder = QDir(place.tempdir).filePath(
            QStringLiteral("yqb_%1_%2").arg(place.userId).arg(folderSafe(place.tenant)));
        const QString copy = QDir(folder).filePath(kLogo);
        // The result is not needed: if the source is missing or copying fails, an earlier copy
        // still serves.
        if (QFileInfo::exists(file) && QDir().mkpath(folder))
            refreshCopy(file, copy);
        return QFileInfo::exists(copy) ? copy : QString();
    }
    if (QFileInfo::exists(file))
        return file;
    const QString inProgram = QDir(place.defpath).filePath(kLogo);
    return !place.defpath.isEmpty() && QFileInfo::exists(inProgram) ? inProgram : QString();
}

}  // namespace mivo::navigator
