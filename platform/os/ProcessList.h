#pragma once

#include <QString>
#include <QStringList>

namespace mivo::os {

// The file names of the programs running on this machine (e.g. "Schuecal.exe"), as the
// operating system's process list names them: the process table on Windows, /proc elsewhere
// (a program run through a compatibility layer is named by the program file it runs).
QStringList runningProgramNames();

// Whether a program of that file name runs; the name is compared without regard to case.
bool programRunning(const QString& fileName);

}  // namespace mivo::os
