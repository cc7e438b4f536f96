/*
 * Compiles a condition text and translates it to SQL against the tables the query holds at the
 * time of the call, so a table the condition refers to must have been joined before.
 */
#include "navigator/lists/StoredCondition.h"

#include "platform/db/Database.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "navigator/lists/ListError.h"

namespace mivo::navigator::lists {

Sql storedCondition(const ListQuery& query, const QString& text, const QString& source) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    try {
        const expr::Expression e = expr::Expression::compile(trimmed);
        expr::SqlTarget target;
        target.engine = query.engine();
        // The first table becomes the main one and the rest count as joined, each addressed by its
        // quoted alias, which keeps two joins of the same table apart.
        for (const auto& [alias, meta] : query.schemaTables()) {
            const QString prefix = db::Database::quote(alias) + u'.';
            if (!target.table) {
                target.table = meta;
                target.columnPrefix = prefix;
                continue;
            }
            target.joined.push_back({meta, QStringList{alias}, prefix});
        }
        // Text and parameters are handed on together, because the placeholders are matched by
        // position.
        expr::SqlCondition c = e.toSql(target);
        return Sql{c.sql, c.params};
    } catch (const expr::ExprError& error) {
        throw ListError(QStringLiteral("Die Bedingung %1 ist fehlerhaft: %2\nDie Liste wird nicht gezeigt.")
                            .arg(source, error.text()));
    }
}

}  // namespace mivo::navigator::lists
