#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::frame {

class StartupUi;

// The `daten.*` entries of a program folder. Only folders holding a tenant database are
// tenants; archives such as daten.zip and empty folders are neither offered nor used as a
// fallback.
struct TenantScan {
    QStringList adaten;         // every daten.* entry, folders and files, as stored
    QStringList tenantFolders;  // entries that are folders holding a database
    QString fallback;           // full path of the first tenant folder, empty when none
    int nmandanten = 0;
};
TenantScan scanTenants(const QString& programFolder);

// List text of a tenant entry: the text after its last point, each word capitalised
// ("daten.muster" gives "Muster"); empty when the entry has no such text.
QString tenantLabel(const QString& entry);
// Tenant name of a data folder: "daten.a" gives "a", "daten" gives "".
QString tenantNameOf(const QString& dataFolder);

struct DataFolderRequest {
    QString programFolder;
    QString storedDataFolder;  // the workstation setting "mivodatapath" (already mapped)
    QString demoFolder;        // used instead of the folder dialog when set
};

struct DataFolderResult {
    QString dataFolder;   // empty when none was found or chosen
    bool usedDemo = false;
    TenantScan scan;
};

// The data folder of the start: the stored one, else `daten` of the program folder; the
// tenant choice when that holds no database but tenant folders do; the first tenant folder
// when it does not exist; the demo tenant or the folder dialog when nothing is there at all.
DataFolderResult resolveDataFolder(const DataFolderRequest& request, StartupUi& ui);

}  // namespace mivo::frame
