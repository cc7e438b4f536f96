/*
 * Appends error entries to one text file per year. The folder and the default log name are shared
 * by the whole process and should be set at start-up, because each path is built from their
 * current values.
 */
#include "frame/errors/ErrorLog.h"

#include "platform/os/Workstation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace mivo::frame {

namespace {
struct LogLocation {
    // Until the start-up names the folder: a place this user can always write to.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QString name = QStringLiteral("mivo");
};

// Built on first use, so logging already works before setErrorLogLocation has been called.
LogLocation& location() {
    static LogLocation value;
    return value;
}
}  // namespace

// An empty name falls back to "mivo"; the folder is taken as given.
void setErrorLogLocation(const QString& folder, const QString& logName) {
    location().folder = folder;
    location().name = logName.isEmpty() ? QStringLiteral("mivo") : logName;
}

QString errorLogFolder() { return location().folder; }
QString errorLogName() { return location().name; }

// With folder "logs", year 2031 and an empty logName the result is "logs/mivo2031.log".
QString errorLogPath(int year, const QString& logName) {
    const QString name = logName.isEmpty() ? location().name : logName;
    return QDir(location().folder).filePath(name + QString::number(year) + QStringLiteral(".log"));
}

// The message is only trimmed. A line break inside it would add lines to the entry, so callers
// pass it already joined.
QString formatErrorLogEntry(const ErrorLogEntry& entry, const QString& workstation) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("--") + crlf + workstation + crlf + QStringLiteral("Fehler : ") +
           QString::number(entry.number) + QLatin1Char(' ') + entry.message.trimmed() + crlf +
           QStringLiteral("Modul : ") + entry.programFile + crlf + QStringLiteral("Zeile : ") +
           QString::number(entry.line) + crlf + QStringLiteral("Aktuelle Tabelle :") +
           entry.currentTable + crlf + QStringLiteral("Datum/Zeit:") +
           entry.when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + crlf;
}

bool appendErrorLog(const ErrorLogEntry& entry, const QString& logName) {
    // Opening a QFile creates no folders. If this fails, the open below fails too and reports it.
    QDir().mkpath(location().folder);
    // The year comes from the entry, so it matches the date written inside.
    QFile file(errorLogPath(entry.when.date().year(), logName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = formatErrorLogEntry(entry, os::workstationIdentification()).toUtf8();
    // A short write, for example on a full disk, also counts as failure.
    return file.write(bytes) == bytes.size();
}

}  // namespace mivo::frame
