#pragma once

#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"

namespace mivo::test {

// A payment term asking for prepayment (its table made on first use).
inline qint64 vorkasseBedingung(db::Database& database) {
    if (!database.tableExists(QStringLiteral("skonto")))
        createSchemaTables(database, {"skonto"});
    return insertKeyedRow(database, QStringLiteral("skonto"), QStringLiteral("sko_nid"),
                          {{QStringLiteral("sko_cbez"), QStringLiteral("Vorkasse")}, {QStringLiteral("sko_lvorkasse"), true}});
}

// The document's side record with its prepayment state (1 open, 2 paid).
inline qint64 vorkasseStand(db::Database& database, qint64 auf, int stand) {
    return insertKeyedRow(database, QStringLiteral("auftragzusatz"), QStringLiteral("afz_nid"),
                          {{QStringLiteral("afz_naufid"), auf}, {QStringLiteral("afz_nvbezahlt"), stand}});
}

}  // namespace mivo::test
