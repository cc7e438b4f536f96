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

// Case-insensitive comparisons that fold A-Z and the umlauts Ä, Ö, Ü the same way in C++,
// in SQLite and in PostgreSQL, so that a search selects the same rows on both engines.
QString foldCase(const QString& text);
QString foldedColumn(Engine engine, const QString& column);  // SQL expression of the folded column
SqlCondition containsFolded(Engine engine, const QString& column, const QString& text);
SqlCondition beginsWithFolded(Engine engine, const QString& column, const QString& text);
SqlCondition equalsFolded(Engine engine, const QString& column, const QString& text);

// The text with LIKE's wildcards escaped by a backslash (use with ESCAPE '\').
QString escapeLike(const QString& text);

}  // namespace mivo::db
