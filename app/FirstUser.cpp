#include "app/FirstUser.h"

#include "platform/db/Database.h"
#include "platform/os/Workstation.h"

namespace mivo::app {

void addFirstAdministrator(db::Database& db) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"person\"")).toInt() > 0)
        return;
    db.exec(QStringLiteral("INSERT INTO \"person\" (\"per_nid\", \"per_cname\", \"per_cnachname\", "
                           "\"per_ladmin\", \"per_csys\") VALUES (?, ?, ?, ?, ?)"),
            {1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), true,
             os::workstationIdentification()});
}

}  // namespace mivo::app
