/*
 * Looks up a capacity group before it is used and logs a failed lookup.
 */
#include "production/Kapazitaetsgruppe.h"

#include "frame/errors/ErrorLog.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::production {

namespace kgr = fields::kapagrp;

// An id of 0 or less skips the query but is logged like an unknown one. A group marked deleted
// also counts as missing, so callers get a single answer for all three cases.
bool kapazitaetsgruppeDa(db::Database& db, qint64 gruppe) {
    const bool da = gruppe > 0 && db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", kgr::kTable,
                                                        kgr::kgr_nid)
                                                .arg(db.falseLiteral()),
                                            {gruppe})
                                          .toInt() > 0;
    if (!da) {
        frame::ErrorLogEntry e;
        e.message = QStringLiteral("Gruppe nicht gefunden");
        e.programFile = QStringLiteral("kapaman");
        e.currentTable = QString::fromUtf8(kgr::kTable);
        frame::appendErrorLog(e);
    }
    return da;
}

}  // namespace mivo::production
