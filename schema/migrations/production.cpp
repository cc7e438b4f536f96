// One-time fill of a production-order field, run when the update adds the field.
#include "schema/Migration.h"

#include <QString>

namespace mivo::schema::areafills {
QString sql(const char* text);  // tasks.cpp
}
using mivo::schema::areafills::sql;

MIVO_MIGRATION(fertauftrag_fill_far_ngmenge) {
    ctx.db.exec(sql("UPDATE {fertauftrag} SET {far_ngmenge} = {far_nmenge}, {row_version} = {row_version} + 1"));
}
