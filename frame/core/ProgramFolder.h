#pragma once

#include "platform/os/PathMapper.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::frame {

// `mivo.cfg` beside the running program file: [Settings] Defpath (program folder) and Update
// (network program file), values of fewer than two characters counting as not given; and
// [Laufwerke], where each key is a stored drive or share ("O:", "\\srv\apps") and its value
// the folder it is reached by on this machine.
struct StartConfig {
    QString defpath;
    QString update;
    std::vector<os::PathMapper::Rule> drives;
};
StartConfig readStartConfig(const QString& file);

struct ProgramFolders {
    QString cdefpath;       // program folder
    QString clocalpath;     // folder of the running program file
    QString cmivofilename;  // running program file
    QString cmivonet;       // network program file for the update check
    QString capplication;   // section of the per-workstation stamps
};

// Program folder and files from the running program file and its `mivo.cfg`; stored Windows
// paths go through the mapper, which takes the drives of the configuration first.
ProgramFolders resolveProgramFolders(const QString& runningFile, os::PathMapper& mapper);

// The program folder without its drive part and with doubled separators reduced, ending in a
// separator: "C:\Programme\mivo" gives "\Programme\mivo\".
QString applicationSection(const QString& programFolder);

// A start handed over to another program file named by `mivo_Launch.txt`.
struct LaunchRequest {
    QString program;
    QStringList arguments;  // the first four start values, each one argument
    QString workingFolder;
};

// The hand-over, when the launcher file names another existing program file of the program
// folder and no start value asks to skip it ("NOLAUNCHER...", mode "sqlsync...").
std::optional<LaunchRequest> launcherHandOver(const QString& programFolder,
                                              const QString& runningFile,
                                              const QStringList& startValues);

}  // namespace mivo::frame
