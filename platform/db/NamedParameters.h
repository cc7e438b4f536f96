#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace mivo::db {

// Statements for outside databases name their values as ?name (letters, digits and "_"); a "?"
// inside a quoted text or name is part of it. The statement with every ?name turned into "?",
// and the names in their order.
QString positionalStatement(const QString& statement, QStringList* names);

// Prepares `statement` on `query` and binds the value of every ?name from `values` (names
// compared without regard to case), each checked as Database::bindable checks the program's own
// values, so an outside database never gets what the tenant would refuse. Empty when the query
// is ready to run; else the German reason (a name without a value, a refused value, or the
// driver's message when it cannot prepare the statement).
QString prepareNamed(QSqlQuery& query, const QString& statement, const QVariantHash& values);

}  // namespace mivo::db
