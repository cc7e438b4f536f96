#pragma once

#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <initializer_list>

namespace mivo::test {

// Creates the named tables of a fixture exactly as the schema declares them.
inline void createSchemaTables(db::Database& db, std::initializer_list<const char*> names) {
    for (const char* name : names)
        db.exec(schema::ddl::createTable(db.engine(), *schema::Registry::instance().spec(QString::fromUtf8(name))));
}

}  // namespace mivo::test
