#pragma once

#include <QString>
#include <QStringList>

namespace mivo::os {

// Starts a program detached, with its arguments as a list (never through a shell, so blanks
// and quotes in values reach the program unchanged). False when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {});

// Opens a file or folder with the program the desktop associates with it.
bool openWithAssociatedProgram(const QString& path);

// Full path of the running program file.
QString runningProgramFile();

}  // namespace mivo::os
