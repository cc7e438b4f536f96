#pragma once

#include <string>
#include <vector>

// What the generator reads from the schema declaration files, before any code is written.
namespace mivo::schemagen {

enum class ValueKind { None, Text, Number, Logical, Date, DateTime, Now };

struct Value {
    ValueKind kind = ValueKind::None;
    std::string text;  // Text: decoded; Number: decimal; Logical: "1"/"0"; Date: yyyy-mm-dd; DateTime: yyyy-mm-dd hh:mm:ss
};

struct Location {
    std::string file;
    int line = 0;
};

struct Field {
    std::string name;  // lower-case
    char type = 'C';   // C N I L D T M Y B G
    int width = 0;
    int decimals = 0;
    bool hasCaption = false;
    std::string caption;
    Value defaultValue;
    bool change = false;
    bool createOnly = false;
    bool remove = false;
    bool implicitKey = false;  // the key, added because the file does not declare it
    std::string indexTag;
    std::string fill;
    Location where;
};

struct IndexTerm {
    std::string func;  // empty: the plain field
    std::string field;
    std::string field2;  // numtext only
};

struct Index {
    std::string tag;
    std::string expression;
    std::vector<IndexTerm> terms;
    bool unique = false;
    bool fromField = false;
    Location where;
};

struct SeedValue {
    std::string field;
    Value value;
    Location where;
};

struct Seed {
    std::string policy;  // oncreate onempty ensurekeys fromdata
    std::string migration;
    std::vector<std::vector<SeedValue>> rows;
    Location where;
};

struct Migration {
    std::string id;
    std::string trigger;  // oncreate onadd once everyrun
    std::string field;    // onadd
    std::string description;
    Location where;
};

struct Table {
    std::string name;
    std::string prefix;
    std::string key;  // empty: no key
    bool base = false;
    bool history = true;
    bool hasCaption = false;
    std::string caption;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    std::vector<Seed> seeds;
    std::vector<Migration> migrations;  // declared ones plus fills and data seeds, in file order
    Location where;

    const Field* field(const std::string& n) const {
        for (const Field& f : fields)
            if (f.name == n)
                return &f;
        return nullptr;
    }
};

struct Schema {
    std::vector<Table> tables;
};

}  // namespace mivo::schemagen
