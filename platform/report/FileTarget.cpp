#include "platform/report/FileTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace mivo::report {

QString cannotDeleteMessage(const QString& file) {
    return QStringLiteral("%1 konnte nicht gelöscht werden, ist die Datei noch geöffnet?").arg(file);
}

FileTarget::FileTarget(QString target) : target_(QFileInfo(target).absoluteFilePath()) {}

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
    if (QFile::exists(target_) && !QFile::remove(target_)) {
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
    QFile::remove(target_);
    if (!QFile::rename(part_, target_)) {
        error = QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(target_);
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace mivo::report
