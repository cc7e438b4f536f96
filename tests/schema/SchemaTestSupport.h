/*
 * Builds table, field, index and migration specs in memory and reads the state of a database back
 * as text. The results of field(), changed(), removed() and index() go into table(), whose specs a
 * test hands to a schema::Registry. The two fingerprints carry no meaning of their own: take one
 * before a run and one after it, from the same database, and compare them.
 */
#pragma once

// Small registries built in the test, and fingerprints that show whether a run changed the
// structure or the rows of a database.
#include "platform/db/Database.h"
#include "schema/Introspection.h"
#include "schema/Registry.h"

#include <QString>
#include <deque>
#include <initializer_list>
#include <vector>

namespace mivo::test::schemafix {

// Width and decimals stay 0 for types that need none; the marks for change and removal keep their
// defaults.
inline schema::FieldSpec field(const QString& name, db::FieldType type, int width = 0, int decimals = 0) {
    schema::FieldSpec f;
    f.meta.name = name;
    f.meta.type = type;
    f.meta.width = width;
    f.meta.decimals = decimals;
    return f;
}

// Works on its own copy, so calls can be nested around field() and the spec passed in stays as it
// was.
inline schema::FieldSpec changed(schema::FieldSpec f) {
    f.change = true;
    return f;
}

// The field stays in the spec and is only marked; table() adds it like any other.
inline schema::FieldSpec removed(schema::FieldSpec f) {
    f.remove = true;
    return f;
}

// The index is described twice, as text and as a term, and both must agree. With func UPPER and
// field t_cname the expression is UPPER(t_cname); with an empty func it is the bare field name.
inline schema::IndexSpec index(const QString& tag, const QString& func, const QString& field, bool unique = false) {
    schema::IndexSpec i;
    i.tag = tag;
    i.expression = func.isEmpty() ? field : func + QLatin1Char('(') + field + QLatin1Char(')');
    i.terms.push_back({func, field, {}});
    i.unique = unique;
    return i;
}

// A table with key <prefix>nid first, then the given fields.
inline schema::TableSpec table(const QString& name, const QString& prefix, std::vector<schema::FieldSpec> fields,
                               std::vector<schema::IndexSpec> indexes = {}) {
    schema::TableSpec t;
    t.name = name;
    t.prefix = prefix;
    // Prefix t_ gives the key t_nid. Callers leave it out of their list, or the table would have
    // it twice.
    t.keyField = prefix + QStringLiteral("nid");
    t.fields.push_back(field(t.keyField, db::FieldType::Integer));
    for (auto& f : fields)
        t.fields.push_back(std::move(f));
    t.indexes = std::move(indexes);
    return t;
}

// The values are given by position, so their order must follow MigrationSpec; the fourth one stays
// empty.
inline schema::MigrationSpec migration(const QString& id, schema::Trigger trigger, schema::MigrationFn fn,
                                       const QString& field = {}) {
    return {id, trigger, field, {}, fn};
}

// Structure fingerprint: changes with every DDL statement, also one that changes nothing.
inline QString structureFingerprint(db::Database& db) {
    // SQLite raises this number itself when the schema changes.
    if (db.engine() == db::Engine::SQLite)
        return db.scalar(QStringLiteral("PRAGMA schema_version")).toString();
    // xmin is the transaction that wrote a catalog row, so a rewritten row shows even if its
    // content is the same. The letters c, a and d keep tables, columns and comments apart, and the
    // sorting makes the hash independent of the read order.
    return db.scalar(QStringLiteral(
                         "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM ("
                         " SELECT 'c' || c.oid::text || ':' || c.xmin::text AS x FROM pg_class c"
                         "  WHERE c.relnamespace = current_schema()::regnamespace"
                         " UNION ALL SELECT 'a' || a.attrelid::text || '.' || a.attnum::text || ':' || a.xmin::text"
                         "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
                         "  WHERE c.relnamespace = current_schema()::regnamespace"
                         " UNION ALL SELECT 'd' || d.objoid::text || ':' || d.xmin::text"
                         "  FROM pg_description d JOIN pg_class c ON c.oid = d.objoid"
                         "  WHERE c.relnamespace = current_schema()::regnamespace) s"))
        .toString();
}

// Row fingerprint: changes with every insert, update or delete of any row.
inline QString rowFingerprint(db::Database& db) {
    // The counter belongs to the connection, so both readings must come from the same one.
    if (db.engine() == db::Engine::SQLite)
        return db.scalar(QStringLiteral("SELECT total_changes()")).toString();
    // An update shows in xmin, a delete in the count. string_agg gives NULL for a table without
    // rows, which would swallow the count too; with COALESCE such a table reads name=0:; instead.
    QString out;
    for (const QString& t : schema::tableNames(db))
        out += t + QLatin1Char('=') +
               db.scalar(QStringLiteral("SELECT count(*) || ':' || COALESCE(string_agg(xmin::text, ',' ORDER BY ctid), '') FROM %1")
                             .arg(db::Database::quote(t)))
                   .toString() +
               QLatin1Char(';');
    return out;
}

// A missing column gives an empty string, so a comparison with a type name fails normally instead
// of following a null pointer.
inline QString columnType(db::Database& db, const QString& table, const QString& column) {
    const auto cols = schema::tableColumns(db, table);
    const schema::ColumnInfo* c = schema::findColumn(cols, column);
    return c ? c->type : QString();
}

}  // namespace mivo::test::schemafix
