/*
 * Builds the SQL that reads rows by key or in pages and updates them under a version check, and
 * keeps each text for reuse. Every request first goes through of(), which finds the table's entry
 * and empties it when the field layout has changed; the text is then looked up there and built
 * only when absent. Keys and written values stay ? placeholders, to be bound in the order they
 * appear.
 */
#include "platform/db/StatementTexts.h"

#include "platform/db/ColumnReader.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace mivo::db {

namespace {
// Conditions a table keeps page texts for; callers with ever new conditions (lists of keys)
// start the collection afresh rather than let it grow.
constexpr qsizetype kPageTexts = 64;
}  // namespace

StatementTexts::StatementTexts(const Database& database)
    : postgres(database.engine() == Engine::PostgreSQL),
      falseLiteral(database.falseLiteral()),
      trueLiteral(database.trueLiteral()) {}

StatementTexts::Table& StatementTexts::of(const TableMeta& t) {
    Table& texts = tables[&t];
    // Only the address and length of the field array are compared, so names and types must not be
    // edited in place once texts exist.
    if (texts.fields == t.fields.data() && texts.count == t.fields.size() && !texts.columns.isEmpty())
        return texts;
    texts = Table{};
    texts.fields = t.fields.data();
    texts.count = t.fields.size();
    QStringList cols;
    cols.reserve(qsizetype(t.fields.size()) + 2);
    for (const FieldMeta& f : t.fields)
        cols << readColumn(postgres ? Engine::PostgreSQL : Engine::SQLite, f);
    cols << QStringLiteral("\"row_version\"") << QStringLiteral("\"row_deleted\"");
    texts.columns = cols.join(QStringLiteral(", "));
    return texts;
}

QString StatementTexts::selectByKey(const TableMeta& t, bool lock) {
    Table& texts = of(t);
    QString& sql = texts.byKey[lock ? 1 : 0];
    if (sql.isEmpty()) {
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                  .arg(texts.columns, Database::quote(t.name), Database::quote(t.keyField));
        if (lock && postgres)
            sql += QStringLiteral(" FOR UPDATE");
    }
    return sql;
}

QString StatementTexts::page(const TableMeta& t, const QString& where, bool deleted, bool after, int rows) {
    Table& texts = of(t);
    // Deleted rows, no start key and 100 rows give "2:100:" followed by the condition. The
    // condition stands last, so colons inside it cannot blur the parts before it.
    const QString id = QString::number(int(deleted) * 2 + int(after)) + QLatin1Char(':') + QString::number(rows) +
                       QLatin1Char(':') + where;
    auto it = texts.pages.find(id);
    if (it != texts.pages.end())
        return it.value();
    if (texts.pages.size() >= kPageTexts)
        texts.pages.clear();
    const QString keyField = Database::quote(t.keyField);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"row_deleted\" = %3")
                      .arg(texts.columns, Database::quote(t.name), deleted ? trueLiteral : falseLiteral);
    // The start key's placeholder comes before any in the condition, so it is bound first.
    if (after)
        sql += QStringLiteral(" AND %1 > ?").arg(keyField);
    // Without the parentheses an OR in the condition would escape the row_deleted and key tests.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(keyField).arg(rows);
    if (postgres)
        sql += QStringLiteral(" FOR UPDATE");
    return texts.pages.insert(id, sql).value();
}

QString StatementTexts::update(const TableMeta& t, const std::vector<int>& fields, bool deletionMark) {
    Table& texts = of(t);
    // Field order is part of the map key because it decides the binding order: {1, 2} and {2, 1}
    // are two texts.
    QString& sql = texts.updates[{deletionMark, fields}];
    if (sql.isEmpty()) {
        QStringList sets;
        sets.reserve(qsizetype(fields.size()) + 2);
        for (int i : fields)
            sets << Database::quote(t.fields[std::size_t(i)].name) + QStringLiteral(" = ?");
        if (deletionMark)
            sets << QStringLiteral("\"row_deleted\" = ?");
        sets << QStringLiteral("\"row_version\" = \"row_version\" + 1");
        // A row whose version has moved on since it was read matches nothing, which shows as zero
        // affected rows.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND \"row_version\" = ?")
                  .arg(Database::quote(t.name), sets.join(QStringLiteral(", ")), Database::quote(t.keyField));
    }
    return sql;
}

}  // namespace mivo::db
