// One-time fill of a production-order field, run when the update adds the field.
#include "schema/Migration.h"

using mivo::db::Database;

MIVO_MIGRATION(fertauftrag_fill_far_ngmenge) {
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, \"row_version\" = \"row_version\" + 1")
                    .arg(Database::quote(QStringLiteral("fertauftrag")), Database::quote(QStringLiteral("far_ngmenge")),
                         Database::quote(QStringLiteral("far_nmenge"))));
}
