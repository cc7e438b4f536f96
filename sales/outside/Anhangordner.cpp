/*
 * Composes folder paths from an id; the own and fax folders hang below programmOrdner(), while
 * belegAnhangOrdner() leaves the choice to masters::anhangOrdner().
 */
#include "sales/outside/Anhangordner.h"

#include "frame/core/AppContext.h"
#include "masters/ArchivBruecke.h"

#include <QDir>

namespace mivo::sales::outside {

QString programmOrdner() {
    const QString p = frame::appContext().paths.cdefpath;
    return p.isEmpty() ? QDir::currentPath() : p;
}

// Id 42 gives "Anhänge/AU42"; the path is only composed, the folder is not created.
QString eigenerAnhangOrdner(qint64 id) {
    return QDir(programmOrdner()).filePath(QStringLiteral("Anhänge/AU%1").arg(id));
}

QString belegAnhangOrdner(qint64 id) { return masters::anhangOrdner(QStringLiteral("AU"), id); }

QString faxOrdner(qint64 id) { return QDir(programmOrdner()).filePath(QStringLiteral("Fax/AU%1").arg(id)); }

}  // namespace mivo::sales::outside
