// Data steps of the time-recording and personnel tables.
#include "schema/Migration.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::schema::MigrationContext;

namespace mivo::schema::areafills {
QString sql(const char* text);  // tasks.cpp
}
using mivo::schema::areafills::sql;

MIVO_MIGRATION(istzeit_fill_ist_nkosid2) {
    ctx.db.exec(sql("UPDATE {istzeit} SET {row_version} = {row_version} + 1, {ist_nkosid2} = {ist_nkosid}"));
}

// Absence kinds (above 1) start as neither vacation, overtime nor unpaid, with the first
// letter of their name as short code.
MIVO_MIGRATION(kostst_fill_kos_lubz) {
    QSqlQuery q = ctx.db.exec(sql("SELECT {kos_nid}, {kos_cbez} FROM {kostst} WHERE {kos_ntyp} > 1"));
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString().trimmed().left(1)});
    for (const QVariantList& r : rows)
        ctx.db.exec(sql("UPDATE {kostst} SET {row_version} = {row_version} + 1, {kos_lurlaub} = ?, {kos_lubstd} = ?, {kos_lubz} = ?, {kos_ckz} = ? WHERE {kos_nid} = ?"),
                    {false, false, false, r.at(1), r.at(0)});
}

MIVO_MIGRATION(person_planung_for_workers) {
    ctx.db.exec(sql("UPDATE {person} SET {row_version} = {row_version} + 1, {per_lplanung} = ? WHERE {per_nart} = 2"), {true});
}
