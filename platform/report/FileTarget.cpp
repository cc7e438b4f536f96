#include "platform/report/FileTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

namespace mivo::report {

QString cannotDeleteMessage(const QString& file) {
    return QStringLiteral("%1 konnte nicht gelöscht werden, ist die Datei noch geöffnet?").arg(file);
}

FileTarget::FileTarget(QString target, OldFile old) : target_(QFileInfo(target).absoluteFilePath()), old_(old) {}

FileTarget::~FileTarget() {
    if (!committed_ && !part_.isEmpty())
        QFile::remove(part_);
}

bool FileTarget::prepare(QString& error) {
    const QFileInfo info(target_);
    const QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        error = QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(dir.path());
        return false;
    }
    QTemporaryFile probe(dir.filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    probe.setAutoRemove(false);
    if (!probe.open()) {
        error = QStringLiteral("In den Ordner „%1“ kann nicht geschrieben werden: %2").arg(dir.path(), probe.errorString());
        return false;
    }
    part_ = probe.fileName();
    probe.close();
    // A temporary file is the owner's alone; the finished file is read by others (mail, archive,
    // colleagues), as the file it replaces was.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                        QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(part_, QFile::exists(target_) ? QFile::permissions(target_) : readable);
    if (old_ == OldFile::DeleteFirst && QFile::exists(target_) && !QFile::remove(target_)) {
        error = cannotDeleteMessage(target_);
        return false;
    }
    return true;
}

bool FileTarget::commit(QString& error) {
    if (QFileInfo(part_).size() <= 0) {
        error = QStringLiteral("Die Datei „%1“ wurde nicht geschrieben.").arg(target_);
        return false;
    }
    // Renaming over the target replaces it in one step, so the old file is never lost halfway.
    std::error_code ec;
    // Paths in the file system's own bytes: no conversion that fails on umlauts under a "C" locale.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part_).toStdString()),
                            std::filesystem::path(QFile::encodeName(target_).toStdString()), ec);
    if (ec) {
        error = QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(target_);
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace mivo::report
