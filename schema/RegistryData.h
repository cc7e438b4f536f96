#pragma once

#include "platform/db/TableMeta.h"
#include "schema/Migration.h"

// The compiled form of the schema declaration files, as the generator writes it: plain
// constant data, turned into the registry's own types once at start-up.
namespace mivo::schema::def {

enum class ValueKind { None, Text, Number, Logical, Date, DateTime, Now };

struct Value {
    ValueKind kind;
    const char* text;  // Text: UTF-8; Number: decimal; Logical: "1"/"0"; Date: yyyy-mm-dd; DateTime: yyyy-mm-dd hh:mm:ss
};

enum FieldFlag : unsigned { Change = 1, CreateOnly = 2, Remove = 4, ImplicitKey = 8 };

struct Field {
    const char* name;
    db::FieldType type;
    int width;
    int decimals;
    const char* caption;  // nullptr: no caption
    Value defaultValue;
    unsigned flags;
    const char* fill;  // migration id filling the field when it is added, or nullptr
    int line;
};

struct IndexTerm {
    const char* func;  // "" for the plain field; lower year month day isoweek isoyear val empty numtext deleted
    const char* field;
    const char* field2;
};

struct Index {
    const char* tag;
    const char* expression;
    const IndexTerm* terms;
    int termCount;
    bool unique;
    bool fromField;
};

struct SeedValue {
    const char* field;
    Value value;
};

struct SeedRow {
    const SeedValue* values;
    int count;
};

enum class SeedPolicy { OnCreate, OnEmpty, EnsureKeys, FromData };

struct Seed {
    SeedPolicy policy;
    const char* migration;  // nullptr when the rows say it all
    MigrationFn fn;
    const SeedRow* rows;
    int rowCount;
};

// Seed: run by its seed, when the seed's policy applies. PreStep: every run, before the table step looks at the table.
enum class Trigger { OnCreate, OnAdd, Once, EveryRun, Seed, PreStep };

struct Migration {
    const char* id;
    Trigger trigger;
    const char* field;
    const char* description;
    MigrationFn fn;
};

struct Table {
    const char* name;
    const char* prefix;
    const char* key;  // "" for key-less tables
    bool base;
    bool history;
    const char* caption;
    const Field* fields;
    int fieldCount;
    const Index* indexes;
    int indexCount;
    const Seed* seeds;
    int seedCount;
    const Migration* migrations;
    int migrationCount;
    const char* file;
    int line;
};

extern const Table kTables[];
extern const int kTableCount;
extern const char kRegistryHash[];

}  // namespace mivo::schema::def
