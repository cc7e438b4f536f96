/*
 * Keeps the parsed registry rows in function statics and reloads them when the folder differs from
 * the last one read, which invalidates pointers into the returned vector.
 */
#include "navigator/services/ProgramRegistry.h"

#include "frame/core/AppContext.h"

#include <QDir>

namespace mivo::navigator {

const std::vector<nav::MenuBaumRow>& programRegistry() {
    static QString readFrom;
    static std::vector<nav::MenuBaumRow> rows;
    const QString folder = frame::appContext().paths.cdefpath;
    if (folder != readFrom) {
        readFrom = folder;
        rows = folder.isEmpty() ? std::vector<nav::MenuBaumRow>() : nav::readMenuBaum(QDir(folder).filePath(QStringLiteral("menu/menubaum.csv"))).rows;
    }
    return rows;
}

}  // namespace mivo::navigator
