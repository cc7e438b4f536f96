/*
 * Builds the text lines of the login log and appends them to a file in the given folder. The line
 * builders are pure string functions; appendBootLog alone touches the disk and reports failure by
 * its return value instead of an exception.
 */
#include "frame/login/BootLog.h"

#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>

namespace mivo::frame {

namespace {
// Date and time as the login log writes them.
QString logDateTime(const QDateTime& when) { return when.toString(QStringLiteral("dd.MM.yyyy hh:mm")); }
}  // namespace

namespace {
QString userPart(int userId, const QString& userName) {
    // The id is padded to ten places so that the names line up: 42 is written as eight blanks and
    // "42".
    return QStringLiteral("User :") + QString::number(userId).rightJustified(10, QLatin1Char(' ')) +
           QLatin1Char(' ') + userName;
}
}  // namespace

QString bootLogStartLine(const QDateTime& when, const QString& workstation) {
    return QStringLiteral("Programmstart:") + logDateTime(when) + QLatin1Char(' ') + workstation;
}

QString bootLogLoginLine(int userId, const QString& userName, const QDateTime& when,
                         const QString& workstation) {
    return userPart(userId, userName) + QStringLiteral(" Login:") + logDateTime(when) + QLatin1Char(' ') +
           workstation;
}

QString bootLogEndLine(int userId, const QString& userName, const QDateTime& when,
                       const QString& workstation) {
    return userPart(userId, userName) + QStringLiteral(" Programmende:") + logDateTime(when) +
           QLatin1Char(' ') + workstation;
}

QString bootLogLogoutLine(int userId, const QString& userName, const QDateTime& when,
                          const QString& workstation) {
    return userPart(userId, userName) + QStringLiteral(" Logout:") +
           when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(' ') + workstation;
}

bool appendBootLog(const QString& folder, const QString& line) {
    if (folder.isEmpty())
        return false;
    QFile file(QDir(folder).filePath(kBootLogFile));
    // Append creates a missing file, but not a missing folder; in that case the result is false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    if (!ini::encodeCp1252(line, bytes))
        bytes = line.toUtf8();  // a name beyond cp1252 is still logged, readable
    // The file is opened without the Text flag, so Qt writes these two bytes unchanged on each
    // platform.
    bytes += "\r\n";
    return file.write(bytes) == bytes.size();
}

}  // namespace mivo::frame
