#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Helpers that the data steps of every area share.
namespace mivo::schema::fills {

// SQL text with every {name} replaced by the quoted identifier.
QString sql(const char* text);
bool hasColumn(db::Database& db, const QString& table, const QString& column);
// Date-time values as both engines take them from a bound text.
QString dateTimeText(const QDateTime& t);
QDateTime toDateTime(const QVariant& v);
// The first line of a memo, cut to the field's width and right-trimmed as stored.
QString firstLine(const QString& memo, int width);
// Every row of a query, read before the caller writes to the same table.
QList<QVariantList> readRows(QSqlQuery&& query);
// Sets <target> of every row to the first line of <memo>.
void fillFirstLine(db::Database& db, const QString& table, const QString& key, const QString& memo,
                   const QString& target, int width);

}  // namespace mivo::schema::fills
