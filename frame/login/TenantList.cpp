#include "frame/login/TenantList.h"

#include "frame/core/TenantDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::frame {

const TenantEntry* TenantList::find(const QString& name) const {
    for (const TenantEntry& e : entries)
        if (e.cname == name)
            return &e;
    return nullptr;
}

QString tenantDisplayName(const QString& folderName) {
    const QString part = folderName.section(QLatin1Char('.'), 1, 1);
    QString out;
    bool wordStart = true;
    for (const QChar ch : part) {
        out += wordStart ? ch.toUpper() : ch.toLower();
        wordStart = ch.isSpace();
    }
    return out;
}

TenantList createcurmandanten(const QString& programFolder, const QString& currentDataFolder,
                              const QString& wantedTenant) {
    TenantList list;
    const QDir dir(programFolder);
    const QString current = QDir::cleanPath(QFileInfo(currentDataFolder).absoluteFilePath());
    const QStringList names =
        dir.entryList({QStringLiteral("daten.*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        if (!holdsDatabase(path))
            continue;
        const QString display = tenantDisplayName(name);
        if (display.isEmpty())
            continue;
        list.entries.push_back({display, path});
        const int row = int(list.entries.size()) - 1;
        if (!currentDataFolder.isEmpty() && path.compare(current, Qt::CaseInsensitive) == 0 && list.preselected < 0)
            list.preselected = row;
        if (!wantedTenant.isEmpty() && display.compare(wantedTenant, Qt::CaseInsensitive) == 0)
            list.preselected = row;
    }
    if (list.preselected < 0 && !list.entries.isEmpty())
        list.preselected = 0;
    return list;
}

}  // namespace mivo::frame
