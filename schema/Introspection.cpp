#include "schema/Introspection.h"

namespace mivo::schema {

using db::Engine;

std::vector<ColumnInfo> tableColumns(db::Database& db, const QString& table) {
    std::vector<ColumnInfo> out;
    if (db.engine() == Engine::SQLite) {
        QSqlQuery qy = db.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
                               {table});
        while (qy.next())
            out.push_back({qy.value(0).toString(), qy.value(1).toString().toLower().remove(QLatin1Char(' ')),
                           qy.value(2).toInt() != 0, qy.value(3).toString(), qy.value(4).toInt() != 0});
        return out;
    }
    QSqlQuery qy = db.exec(QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
        "       COALESCE(pg_get_expr(d.adbin, d.adrelid), ''), "
        "       EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary AND a.attnum = ANY(i.indkey)) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
        "WHERE n.nspname = current_schema() AND c.relname = ? AND c.relkind = 'r' ORDER BY a.attnum"),
        {table});
    while (qy.next()) {
        QString type = qy.value(1).toString().toLower();
        type.replace(QLatin1String("character varying"), QLatin1String("varchar"));
        type.replace(QLatin1String("timestamp(0) without time zone"), QLatin1String("timestamp(0)"));
        type.replace(QLatin1String("timestamp without time zone"), QLatin1String("timestamp"));
        type.remove(QLatin1Char(' '));
        out.push_back({qy.value(0).toString(), type, qy.value(2).toBool(), qy.value(3).toString(), qy.value(4).toBool()});
    }
    return out;
}

const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, const QString& name) {
    for (const ColumnInfo& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<IndexInfo> tableIndexes(db::Database& db, const QString& table) {
    std::vector<IndexInfo> out;
    if (db.engine() == Engine::SQLite) {
        // Indexes made by CREATE INDEX carry their statement; automatic ones (keys) have none.
        QSqlQuery qy = db.exec(QStringLiteral("SELECT name, sql FROM sqlite_schema "
                                              "WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
                               {table});
        while (qy.next()) {
            const QString sql = qy.value(1).toString();
            out.push_back({qy.value(0).toString(), sql, sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive)});
        }
        return out;
    }
    // PostgreSQL keeps our own statement text as the index's comment; its deparsed form differs.
    QSqlQuery qy = db.exec(QStringLiteral(
        "SELECT ic.relname, COALESCE(obj_description(ic.oid, 'pg_class'), ''), i.indisunique "
        "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class tc ON tc.oid = i.indrelid "
        "JOIN pg_namespace n ON n.oid = tc.relnamespace "
        "WHERE n.nspname = current_schema() AND tc.relname = ? AND NOT i.indisprimary"),
        {table});
    while (qy.next())
        out.push_back({qy.value(0).toString(), qy.value(1).toString(), qy.value(2).toBool()});
    return out;
}

QStringList tableNames(db::Database& db) {
    QStringList out;
    QSqlQuery qy = db.engine() == Engine::SQLite
                       ? db.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))
                       : db.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"));
    while (qy.next())
        out << qy.value(0).toString();
    return out;
}

}  // namespace mivo::schema
