#pragma once

#include "platform/db/ConnectionInfo.h"

#include <QString>
#include <QVariantList>

namespace mivo::db {

// The text without trailing blanks, as character fields are stored and compared.
QString rightTrimmed(const QString& text);

// A condition for program SQL: text with '?' placeholders and their values in order.
struct SqlCondition {
    QString sql;
    QVariantList params;
};

// The table engine's non-exact equality, explicit: the column begins with the text. Trailing
// blanks of the text do not count, and an empty text matches every row. Case matters.
SqlCondition beginsWith(const QString& column, const QString& text);

// Case mapping of every letter, the same in C++, in SQLite and in PostgreSQL, so that a
// condition selects the same rows everywhere: Unicode's full mappings (ß becomes SS in
// upper case, É é, Ł ł), a capital sigma at the end of a word becomes ς in lower case.
// PostgreSQL maps under the ICU root collation whatever the database's locale; SQLite calls
// the functions that registerSqliteFolding() adds to every connection.
QString lowerText(const QString& text);
QString upperText(const QString& text);
// The folded text of case-insensitive comparisons: lower case with ς as σ.
QString foldCase(const QString& text);
// SQL of the same mappings over an SQL expression.
QString lowerSql(Engine engine, const QString& sqlExpression);
QString upperSql(Engine engine, const QString& sqlExpression);
QString foldedSql(Engine engine, const QString& sqlExpression);
QString foldedColumn(Engine engine, const QString& column);  // SQL expression of the folded column
SqlCondition containsFolded(Engine engine, const QString& column, const QString& text);
SqlCondition beginsWithFolded(Engine engine, const QString& column, const QString& text);
SqlCondition equalsFolded(Engine engine, const QString& column, const QString& text);

// The least text above every text that begins with `prefix`, in the order of code points (the
// order of both engines' binary comparison of UTF-8 text); empty when there is none. For valid
// UTF-16 only.
QString prefixEnd(const QString& prefix);

// The text with LIKE's wildcards escaped by a backslash (use with ESCAPE '\').
QString escapeLike(const QString& text);

}  // namespace mivo::db
