#include "navigator/services/ProgramRegistry.h"

#include "frame/core/AppContext.h"

#include <QDir>

namespace mivo::nav {

const std::vector<MenuBaumRow>& programRegistry() {
    static QString readFrom;
    static std::vector<MenuBaumRow> rows;
    const QString folder = frame::appContext().paths.cdefpath;
    if (folder != readFrom) {
        readFrom = folder;
        rows = folder.isEmpty() ? std::vector<MenuBaumRow>() : readMenuBaum(QDir(folder).filePath(QStringLiteral("menu/menubaum.csv"))).rows;
    }
    return rows;
}

}  // namespace mivo::nav
