#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::frame {

// Where the yearly error log goes: `<folder>/<logName><year>.log`. The start-up sets a writable
// folder and the log name of its mode ("mivo" for the interactive program).
void setErrorLogLocation(const QString& folder, const QString& logName = QStringLiteral("mivo"));
QString errorLogFolder();
QString errorLogName();
QString errorLogPath(int year, const QString& logName = {});

struct ErrorLogEntry {
    int number = 0;
    QString message;
    QString programFile;
    int line = 0;
    QString currentTable;
    QDateTime when = QDateTime::currentDateTime();
};

// The seven CR/LF-terminated lines of one entry.
QString formatErrorLogEntry(const ErrorLogEntry& entry, const QString& workstation);

// Appends one entry to the log of the entry's year; false when the file cannot be written.
bool appendErrorLog(const ErrorLogEntry& entry, const QString& logName = {});

}  // namespace mivo::frame
