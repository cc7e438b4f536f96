#pragma once

#include <QString>
#include <QStringList>

namespace mivo::frame {

// Opens a file with its associated program; a program file is started with the arguments (as a
// list, never through a shell) in the given working folder. False when nothing could be
// started.
bool runexe(const QString& file, const QStringList& parameters = {},
            const QString& workingFolder = {});

}  // namespace mivo::frame
