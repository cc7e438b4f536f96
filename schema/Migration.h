#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace mivo::schema {

// What a data migration gets to work with. It runs inside the transaction of its update step:
// throwing (DbError or std::runtime_error) rolls the step back and leaves the stamp unchanged.
struct MigrationContext {
    db::Database& db;
    QString table;  // the table the migration is declared in
    QString field;  // the field of an onadd(<field>) trigger, else empty
};

using MigrationFn = void (*)(MigrationContext&);

}  // namespace mivo::schema

// Defines the migration registered under <id> in a schema file. The generated registry
// declares one such function per id, so a declared but undefined migration fails to link.
#define MIVO_MIGRATION(id) void mivo_migration_##id(::mivo::schema::MigrationContext& ctx)
