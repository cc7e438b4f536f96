#include "output/viewer/TempFiles.h"

#include "frame/core/AppContext.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QTemporaryFile>

namespace mivo::output {

QString programTempFolder() {
    const QString own = frame::appContext().paths.ctempdir;
    const QString folder = own.isEmpty() ? os::tempFolder() : own;
    os::ensureFolder(folder);
    return folder;
}

QString newTempFile(const QString& prefix, const QString& suffix) {
    QTemporaryFile file(QDir(programTempFolder()).filePath(prefix + QStringLiteral("XXXXXX") + suffix));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

}  // namespace mivo::output
