// Data fix-ups of the system and frame tables.
#include "schema/Introspection.h"
#include "schema/Migration.h"

using mivo::db::Database;

// A lock table of the old layout (without spe_nid) only holds stale locks of ended sessions:
// it is dropped so that the step creates it anew with its key.
MIVO_MIGRATION(sperren_drop_old_layout) {
    const auto columns = mivo::schema::tableColumns(ctx.db, ctx.table);
    if (!columns.empty() && !mivo::schema::findColumn(columns, QStringLiteral("spe_nid")))
        ctx.db.exec(QStringLiteral("DROP TABLE %1").arg(Database::quote(ctx.table)));
}

// Every note gets the main address (adr_nadrid) of its address, where that address exists.
MIVO_MIGRATION(notizen_fill_nadrid2) {
    const auto adr = mivo::schema::tableColumns(ctx.db, QStringLiteral("adresse"));
    if (!mivo::schema::findColumn(adr, QStringLiteral("adr_nadrid")) || !mivo::schema::findColumn(adr, QStringLiteral("adr_nid")))
        return;
    ctx.db.exec(QStringLiteral("UPDATE \"notizen\" SET \"not_nadrid2\" = "
                               "(SELECT a.\"adr_nadrid\" FROM \"adresse\" a WHERE a.\"adr_nid\" = \"notizen\".\"not_nadrid\") "
                               "WHERE EXISTS (SELECT 1 FROM \"adresse\" a WHERE a.\"adr_nid\" = \"notizen\".\"not_nadrid\")"));
}
