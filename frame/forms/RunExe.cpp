/*
 * Starts an executable file detached with its arguments and passes everything else, existing
 * documents as well as addresses, to the desktop's default handler.
 */
#include "frame/forms/RunExe.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace mivo::frame {

bool runexe(const QString& file, const QStringList& parameters, const QString& workingFolder) {
    if (file.trimmed().isEmpty())
        return false;
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), parameters, workingFolder);
    // A name that is no existing file is interpreted as user input, so a web address works too.
    const QUrl url = info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath())
                                   : QUrl::fromUserInput(file, workingFolder);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace mivo::frame
