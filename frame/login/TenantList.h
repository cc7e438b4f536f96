#pragma once

#include <QString>
#include <QVector>

namespace mivo::frame {

// One entry of the login's tenant list (`mandanten`).
struct TenantEntry {
    QString cname;  // display name
    QString cpath;  // the tenant folder
};

struct TenantList {
    QVector<TenantEntry> entries;
    int preselected = -1;  // -1 when the list is empty
    const TenantEntry* find(const QString& name) const;  // exact, case-sensitive
};

// Display name of a "daten.*" folder: the text between the first and the second point, each
// word with its first letter upper-cased and the rest lower-cased ("daten.MÜLLER.alt" gives
// "Müller").
QString tenantDisplayName(const QString& folderName);

// createcurmandanten: the program folder's "daten.*" folders that hold a tenant database (an
// archive such as daten.zip is no tenant), in name order. Preselected: the one whose path is
// the current data folder, or whose name equals the wanted tenant (ignoring case), else the
// first.
TenantList createcurmandanten(const QString& programFolder, const QString& currentDataFolder,
                              const QString& wantedTenant = {});

}  // namespace mivo::frame
