// One-time fill of a production-order field, run when the update adds the field.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QString>

using mivo::schema::fills::sql;

MIVO_MIGRATION(fertauftrag_fill_far_ngmenge) {
    ctx.db.exec(sql("UPDATE {fertauftrag} SET {far_ngmenge} = {far_nmenge}, {row_version} = {row_version} + 1"));
}
