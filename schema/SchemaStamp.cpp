/*
 * Keeps a tenant's update bookkeeping in two tables: sys_schema, whose single row has id 1, and
 * sys_migration, with one row per migration id. For a migration, no row means that no cause has
 * been recorded, an empty done_at means that it waits to run, and a time means that it has run.
 * ensureTables() has to come first, since read() is the only other function that copes with a
 * missing table.
 */
#include "schema/SchemaStamp.h"

namespace mivo::schema::stamp {

namespace {
// Local time to the second. It is never empty, which matters for done_at, where an empty string
// means pending.
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// A null QString binds as NULL; the columns are NOT NULL.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
}  // namespace

// A table that exists is left as it is, whatever its columns, so a layout changed here reaches
// only tenants that lack the table.
void ensureTables(db::Database& db) {
    const bool pg = db.engine() == db::Engine::PostgreSQL;
    const QString integer = pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    const QString text = pg ? QStringLiteral("text") : QStringLiteral("TEXT");
    if (!db.tableExists(QStringLiteral("sys_schema")))
        db.exec(QStringLiteral("CREATE TABLE \"sys_schema\" (\"id\" %1 NOT NULL PRIMARY KEY, "
                               "\"registry_hash\" %2 NOT NULL DEFAULT '', \"schema_version\" %1 NOT NULL DEFAULT 0, "
                               "\"program_version\" %2 NOT NULL DEFAULT '', \"updated_at\" %2 NOT NULL DEFAULT '')")
                    .arg(integer, text));
    if (!db.tableExists(QStringLiteral("sys_migration")))
        db.exec(QStringLiteral("CREATE TABLE \"sys_migration\" (\"id\" %1 NOT NULL PRIMARY KEY, "
                               "\"done_at\" %1 NOT NULL DEFAULT '', \"program_version\" %1 NOT NULL DEFAULT '')")
                    .arg(text));
}

std::optional<SchemaStamp> read(db::Database& db) {
    if (!db.tableExists(QStringLiteral("sys_schema")))
        return std::nullopt;
    QSqlQuery q = db.exec(QStringLiteral("SELECT \"registry_hash\", \"schema_version\", \"program_version\", \"updated_at\" "
                                         "FROM \"sys_schema\" WHERE \"id\" = 1"));
    // The table may exist without its row until the first write(); the caller gets nullopt, as for
    // a missing table.
    if (!q.next())
        return std::nullopt;
    return SchemaStamp{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

void write(db::Database& db, const QString& registryHash, const QString& programVersion) {
    // The id stands last in the INSERT, so that both statements can bind this one list in the same
    // order.
    const QVariantList values{text(registryHash), kSchemaVersion, text(programVersion), now()};
    if (db.scalar(QStringLiteral("SELECT 1 FROM \"sys_schema\" WHERE \"id\" = 1")).isValid())
        db.exec(QStringLiteral("UPDATE \"sys_schema\" SET \"registry_hash\" = ?, \"schema_version\" = ?, "
                               "\"program_version\" = ?, \"updated_at\" = ? WHERE \"id\" = 1"),
                values);
    else
        db.exec(QStringLiteral("INSERT INTO \"sys_schema\" (\"registry_hash\", \"schema_version\", \"program_version\", "
                               "\"updated_at\", \"id\") VALUES (?, ?, ?, ?, 1)"),
                values);
}

// False for a pending migration as well as for an unknown one, so it is not the opposite of
// migrationPending().
bool migrationDone(db::Database& db, const QString& id) {
    return db.scalar(QStringLiteral("SELECT 1 FROM \"sys_migration\" WHERE \"id\" = ? AND \"done_at\" <> ''"), {id}).isValid();
}

bool migrationPending(db::Database& db, const QString& id) {
    return db.scalar(QStringLiteral("SELECT 1 FROM \"sys_migration\" WHERE \"id\" = ? AND \"done_at\" = ''"), {id}).isValid();
}

void markMigrationPending(db::Database& db, const QString& id, const QString& programVersion) {
    // An existing entry is left alone, pending or done: a finished migration can become pending
    // again only after forgetMigration() has removed its row.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM \"sys_migration\" WHERE \"id\" = ?"), {id}).isValid())
        db.exec(QStringLiteral("INSERT INTO \"sys_migration\" (\"id\", \"done_at\", \"program_version\") VALUES (?, '', ?)"),
                {id, text(programVersion)});
}

void markMigrationDone(db::Database& db, const QString& id, const QString& programVersion) {
    // Works without a pending entry too, as for a migration that runs once and waits for no cause.
    if (db.scalar(QStringLiteral("SELECT 1 FROM \"sys_migration\" WHERE \"id\" = ?"), {id}).isValid())
        db.exec(QStringLiteral("UPDATE \"sys_migration\" SET \"done_at\" = ?, \"program_version\" = ? WHERE \"id\" = ?"),
                {now(), text(programVersion), id});
    else
        db.exec(QStringLiteral("INSERT INTO \"sys_migration\" (\"id\", \"done_at\", \"program_version\") VALUES (?, ?, ?)"),
                {id, now(), text(programVersion)});
}

void forgetMigration(db::Database& db, const QString& id) {
    db.exec(QStringLiteral("DELETE FROM \"sys_migration\" WHERE \"id\" = ?"), {id});
}

}  // namespace mivo::schema::stamp
