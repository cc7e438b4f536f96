#pragma once

#include "platform/db/ConnectionInfo.h"
#include "schema/Registry.h"

#include <QString>
#include <QStringList>

namespace mivo::schema {

// SQL text for the tenant schema, per engine, following the storage conventions: every column
// NOT NULL with its declared default or its type's empty value, the key as primary key,
// row_version and row_deleted, quoted identifiers, indexes named <table>__<tag>, unique
// indexes partial on live rows.
namespace ddl {

QString indexName(const QString& table, const QString& tag);

// The column's default: the field's declared constant (a flag, a number, a text), so that a row
// written past the program gets it too; otherwise the type's empty value. A date of "now" is
// the program's to fill and stays empty here.
QString defaultLiteral(db::Engine engine, const FieldSpec& field);
// Whether the field declares a default other than its type's empty value.
bool hasDeclaredDefault(db::Engine engine, const FieldSpec& field);
// Whether a default expression as the engine reports it is the one defaultLiteral gives.
bool isDeclaredDefault(db::Engine engine, const FieldSpec& field, const QString& expression);

// Column definition of a field, e.g. "\"adr_cname\" varchar(40) NOT NULL DEFAULT ''".
QString columnDefinition(db::Engine engine, const TableSpec& table, const FieldSpec& field);
// CREATE TABLE with every live field (create-only fields included).
QString createTable(db::Engine engine, const TableSpec& table);
QString addColumn(db::Engine engine, const TableSpec& table, const FieldSpec& field);
QString dropColumn(const TableSpec& table, const QString& column);
// The engine's index key for one expression term.
QString indexTerm(db::Engine engine, const TableSpec& table, const IndexTerm& term);
QString createIndex(db::Engine engine, const TableSpec& table, const IndexSpec& index);
// Whether the engine gets the index. SQLite has no statistics to weigh indexes by, so an index
// on one logical field would win against the selective key of the same query (`adt_naufid = ?
// AND adt_lstorno = 0` searched every position through the flag): SQLite gets none.
bool indexUsed(db::Engine engine, const TableSpec& table, const IndexSpec& index);
// PostgreSQL only: altering a column to the field's type.
QString alterColumnType(const TableSpec& table, const FieldSpec& field);
// PostgreSQL only: setting a column's default to the field's.
QString alterColumnDefault(db::Engine engine, const TableSpec& table, const FieldSpec& field);
// The column type the engine reports back for a field, normalised (see Introspection).
QString reportedType(db::Engine engine, const FieldSpec& field);

// Everything a new tenant gets, as statements in order: tables, then indexes.
QStringList createScript(db::Engine engine, const Registry& registry);

}  // namespace ddl
}  // namespace mivo::schema
