// Data steps of the bill-of-material tables.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QString>
#include <QVariant>

using mivo::schema::MigrationContext;

using mivo::schema::fills::sql;

// Top lines get 1; a sub-line takes the quantity of its parent line where that exists.
MIVO_MIGRATION(stueckliste_fill_stu_nmenge2) {
    ctx.db.exec(sql("UPDATE {stueckliste} SET {row_version} = {row_version} + 1, {stu_nmenge2} = 1 WHERE {stu_nstuid2} <= 0"));
    ctx.db.exec(sql("UPDATE {stueckliste} SET {row_version} = {row_version} + 1, {stu_nmenge2} = (SELECT p.{stu_nmenge} FROM {stueckliste} p "
                    "WHERE p.{stu_nid} = {stueckliste}.{stu_nstuid2}) WHERE {stu_nstuid2} > 0 AND EXISTS "
                    "(SELECT 1 FROM {stueckliste} p WHERE p.{stu_nid} = {stueckliste}.{stu_nstuid2})"));
}
