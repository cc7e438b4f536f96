#include "schema/gen/Emitter.h"

#include "schema/gen/Parser.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace mivo::schemagen {

namespace {

std::string lit(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else if (c == '?') {
            out += "\\?";  // no trigraphs
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string litOrNull(bool has, const std::string& s) { return has ? lit(s) : "nullptr"; }

const char* typeName(char t) {
    switch (t) {
    case 'C': return "Character";
    case 'N': return "Numeric";
    case 'I': return "Integer";
    case 'L': return "Logical";
    case 'D': return "Date";
    case 'T': return "DateTime";
    case 'M': return "Memo";
    case 'Y': return "Currency";
    case 'B': return "Double";
    default: return "General";
    }
}

const char* kindName(ValueKind k) {
    switch (k) {
    case ValueKind::None: return "None";
    case ValueKind::Text: return "Text";
    case ValueKind::Number: return "Number";
    case ValueKind::Logical: return "Logical";
    case ValueKind::Date: return "Date";
    case ValueKind::DateTime: return "DateTime";
    default: return "Now";
    }
}

std::string value(const Value& v) {
    return std::string("{def::ValueKind::") + kindName(v.kind) + ", " + lit(v.text) + "}";
}

const char* triggerName(const std::string& t) {
    if (t == "oncreate") return "OnCreate";
    if (t == "onadd") return "OnAdd";
    if (t == "once") return "Once";
    if (t == "everyrun") return "EveryRun";
    if (t == "prestep") return "PreStep";
    return "Seed";
}

const char* policyName(const std::string& p) {
    if (p == "oncreate") return "OnCreate";
    if (p == "onempty") return "OnEmpty";
    if (p == "ensurekeys") return "EnsureKeys";
    return "FromData";
}

void hashAdd(std::uint64_t& h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    h ^= 0xff;
    h *= 1099511628211ULL;
}

}  // namespace

std::string registryHash(const Schema& schema) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const Table& t : schema.tables) {
        hashAdd(h, "T" + t.name + "|" + t.prefix + "|" + t.key + "|" + (t.history ? "h" : "") + "|" + t.caption);
        for (const Field& f : t.fields)
            hashAdd(h, "F" + f.name + "|" + f.type + std::to_string(f.width) + "," + std::to_string(f.decimals) +
                           "|" + (f.hasCaption ? "c" + f.caption : "") + "|" + std::to_string(int(f.defaultValue.kind)) +
                           f.defaultValue.text + "|" + (f.change ? "x" : "") + (f.createOnly ? "o" : "") +
                           (f.remove ? "r" : ""));
        for (const Index& i : t.indexes)
            hashAdd(h, "I" + i.tag + "|" + i.expression + (i.unique ? "|u" : ""));
        for (const Seed& s : t.seeds) {
            hashAdd(h, "S" + s.policy + "|" + s.migration);
            for (const auto& row : s.rows)
                for (const SeedValue& v : row)
                    hashAdd(h, "V" + v.field + "=" + std::to_string(int(v.value.kind)) + v.value.text);
        }
        for (const Migration& m : t.migrations)
            hashAdd(h, "M" + m.id + "|" + m.trigger + "|" + m.field);
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string emitFieldsHeader(const Schema& schema) {
    std::ostringstream o;
    o << "// Generated from schema/tables/*.tbl. Do not edit.\n#pragma once\n\n";
    o << "// Table and field names as constants, so that a misspelt name fails to compile.\n";
    o << "namespace mivo::tables {\n";
    for (const Table& t : schema.tables)
        o << "inline constexpr const char " << cppName(t.name) << "[] = " << lit(t.name) << ";\n";
    o << "}  // namespace mivo::tables\n";
    for (const Table& t : schema.tables) {
        o << "\nnamespace mivo::fields::" << cppName(t.name) << " {\n";
        o << "inline constexpr const char kTable[] = " << lit(t.name) << ";\n";
        for (const Field& f : t.fields)
            if (!f.remove)
                o << "inline constexpr const char " << cppName(f.name) << "[] = " << lit(f.name) << ";\n";
        o << "}  // namespace mivo::fields::" << cppName(t.name) << "\n";
    }
    return o.str();
}

std::string emitRegistrySource(const Schema& schema) {
    std::ostringstream o;
    o << "// Generated from schema/tables/*.tbl. Do not edit.\n";
    o << "#include \"schema/RegistryData.h\"\n\n";
    o << "// Every migration id named in the files; one left undefined fails to link.\n";
    for (const Table& t : schema.tables)
        for (const Migration& m : t.migrations)
            o << "void mivo_migration_" << m.id << "(::mivo::schema::MigrationContext&);\n";
    o << "\nnamespace mivo::schema::def {\nnamespace {\n";
    for (std::size_t ti = 0; ti < schema.tables.size(); ++ti) {
        const Table& t = schema.tables[ti];
        std::string p = "t";  // appended, not `"t" + to_string`: GCC 12 warns falsely on that form
        p += std::to_string(ti);
        p += '_';
        o << "\n// " << t.name << " (line " << t.where.line << ")\n";
        o << "const Field " << p << "fields[] = {\n";
        for (const Field& f : t.fields) {
            unsigned flags = (f.change ? 1u : 0u) | (f.createOnly ? 2u : 0u) | (f.remove ? 4u : 0u) | (f.implicitKey ? 8u : 0u);
            o << "    {" << lit(f.name) << ", db::FieldType::" << typeName(f.type) << ", " << f.width << ", "
              << f.decimals << ", " << litOrNull(f.hasCaption, f.caption) << ", " << value(f.defaultValue) << ", "
              << flags << "u, " << litOrNull(!f.fill.empty(), f.fill) << ", " << f.where.line << "},\n";
        }
        o << "};\n";
        for (std::size_t ii = 0; ii < t.indexes.size(); ++ii) {
            o << "const IndexTerm " << p << "ix" << ii << "[] = {";
            for (const IndexTerm& term : t.indexes[ii].terms)
                o << "{" << lit(term.func) << ", " << lit(term.field) << ", " << lit(term.field2) << "}, ";
            o << "};\n";
        }
        if (!t.indexes.empty()) {
            o << "const Index " << p << "indexes[] = {\n";
            for (std::size_t ii = 0; ii < t.indexes.size(); ++ii) {
                const Index& ix = t.indexes[ii];
                o << "    {" << lit(ix.tag) << ", " << lit(ix.expression) << ", " << p << "ix" << ii << ", "
                  << ix.terms.size() << ", " << (ix.unique ? "true" : "false") << ", "
                  << (ix.fromField ? "true" : "false") << "},\n";
            }
            o << "};\n";
        }
        for (std::size_t si = 0; si < t.seeds.size(); ++si) {
            const Seed& s = t.seeds[si];
            for (std::size_t ri = 0; ri < s.rows.size(); ++ri) {
                o << "const SeedValue " << p << "s" << si << "r" << ri << "[] = {";
                for (const SeedValue& v : s.rows[ri])
                    o << "{" << lit(v.field) << ", " << value(v.value) << "}, ";
                o << "};\n";
            }
            if (!s.rows.empty()) {
                o << "const SeedRow " << p << "s" << si << "rows[] = {";
                for (std::size_t ri = 0; ri < s.rows.size(); ++ri)
                    o << "{" << p << "s" << si << "r" << ri << ", " << s.rows[ri].size() << "}, ";
                o << "};\n";
            }
        }
        if (!t.seeds.empty()) {
            o << "const Seed " << p << "seeds[] = {\n";
            for (std::size_t si = 0; si < t.seeds.size(); ++si) {
                const Seed& s = t.seeds[si];
                o << "    {SeedPolicy::" << policyName(s.policy) << ", " << litOrNull(!s.migration.empty(), s.migration)
                  << ", " << (s.migration.empty() ? "nullptr" : "&mivo_migration_" + s.migration) << ", "
                  << (s.rows.empty() ? "nullptr" : p + "s" + std::to_string(si) + "rows") << ", " << s.rows.size()
                  << "},\n";
            }
            o << "};\n";
        }
        if (!t.migrations.empty()) {
            o << "const Migration " << p << "migrations[] = {\n";
            for (const Migration& m : t.migrations)
                o << "    {" << lit(m.id) << ", Trigger::" << triggerName(m.trigger) << ", " << lit(m.field) << ", "
                  << lit(m.description) << ", &mivo_migration_" << m.id << "},\n";
            o << "};\n";
        }
    }
    o << "\n}  // namespace\n\nconst Table kTables[] = {\n";
    for (std::size_t ti = 0; ti < schema.tables.size(); ++ti) {
        const Table& t = schema.tables[ti];
        std::string p = "t";  // appended, not `"t" + to_string`: GCC 12 warns falsely on that form
        p += std::to_string(ti);
        p += '_';
        o << "    {" << lit(t.name) << ", " << lit(t.prefix) << ", " << lit(t.key) << ", " << (t.base ? "true" : "false")
          << ", " << (t.history ? "true" : "false") << ", " << litOrNull(t.hasCaption, t.caption) << ", " << p
          << "fields, " << t.fields.size() << ", " << (t.indexes.empty() ? "nullptr" : p + "indexes") << ", "
          << t.indexes.size() << ", " << (t.seeds.empty() ? "nullptr" : p + "seeds") << ", " << t.seeds.size() << ", "
          << (t.migrations.empty() ? "nullptr" : p + "migrations") << ", " << t.migrations.size() << ", "
          << lit(t.where.file.substr(t.where.file.find_last_of("/\\") + 1)) << ", " << t.where.line << "},\n";
    }
    if (schema.tables.empty())
        o << "    {},\n";
    o << "};\nconst int kTableCount = " << schema.tables.size() << ";\n";
    o << "const char kRegistryHash[] = " << lit(registryHash(schema)) << ";\n";
    o << "\n}  // namespace mivo::schema::def\n";
    return o.str();
}

}  // namespace mivo::schemagen
