/*
 * Seeds the person table with one administrator row when its count is zero, so a repeated call
 * adds no second one.
 */
#include "app/FirstUser.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/Workstation.h"
#include "schema/Fields.h"

namespace mivo::app {

void addFirstAdministrator(db::Database& db) {
    namespace P = mivo::fields::person;
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", P::kTable)).toInt() > 0)
        return;
    // Columns and bound values pair up by position, so change both together.
    db.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?)", P::kTable, P::per_nid,
                        P::per_cname, P::per_cnachname, P::per_ladmin, P::per_csys),
            {1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), true,
             os::workstationIdentification()});
}

}  // namespace mivo::app
