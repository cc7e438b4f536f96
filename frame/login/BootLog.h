#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::frame {

inline const QString kBootLogFile = QStringLiteral("bootlog.yqb");

// The login log: lines appended to bootlog.yqb, each ended by CR LF, in cp1252 like the files
// Windows workstations write into the same folder.
QString bootLogStartLine(const QDateTime& when, const QString& workstation);
QString bootLogLoginLine(int userId, const QString& userName, const QDateTime& when,
                         const QString& workstation);
QString bootLogEndLine(int userId, const QString& userName, const QDateTime& when,
                       const QString& workstation);

// The main window's line when it closes: date and time to the second.
QString bootLogLogoutLine(int userId, const QString& userName, const QDateTime& when,
                          const QString& workstation);

// Appends one line to <folder>/bootlog.yqb; false when the file cannot be written (the login
// goes on without its log line).
bool appendBootLog(const QString& folder, const QString& line);

}  // namespace mivo::frame
