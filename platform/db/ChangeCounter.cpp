#include "platform/db/ChangeCounter.h"

#include "platform/db/Database.h"
#include "platform/db/SharedCreate.h"

#include <QSqlQuery>

namespace mivo::db {

namespace {

const QString kTable = QStringLiteral("sys_listchange");

void ensureTable(Database& db) {
    if (db.tableExists(kTable))
        return;
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString big = pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"sys_listchange\" (\"chg_ctable\" %1 NOT NULL, "
                           "\"chg_nid\" %2 NOT NULL, \"chg_ntyp\" %2 NOT NULL DEFAULT 0, \"chg_nmark\" %2 NOT NULL, "
                           "PRIMARY KEY (\"chg_ctable\", \"chg_nid\", \"chg_ntyp\"))")
                .arg(pg ? QStringLiteral("varchar(64)") : QStringLiteral("TEXT"), big));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"sys_listchange__mark\" ON \"sys_listchange\" "
                           "(\"chg_ctable\", \"chg_ntyp\", \"chg_nmark\")"));
    if (!pg)
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"sys_listchange__last\" ON \"sys_listchange\" (\"chg_nmark\")"));
    else
        db.exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION \"sys_listchange_note\"() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
            "DECLARE m bigint := pg_current_xact_id()::text::bigint; r jsonb;\n"
            "BEGIN\n"
            "  IF TG_OP <> 'INSERT' THEN r := to_jsonb(OLD);\n"
            "    INSERT INTO \"sys_listchange\" VALUES (TG_TABLE_NAME, (r->>TG_ARGV[0])::bigint,\n"
            "      COALESCE((r->>TG_ARGV[1])::bigint, 0), m)\n"
            "    ON CONFLICT (\"chg_ctable\", \"chg_nid\", \"chg_ntyp\") DO UPDATE SET \"chg_nmark\" = EXCLUDED.\"chg_nmark\";\n"
            "  END IF;\n"
            "  IF TG_OP <> 'DELETE' THEN r := to_jsonb(NEW);\n"
            "    INSERT INTO \"sys_listchange\" VALUES (TG_TABLE_NAME, (r->>TG_ARGV[0])::bigint,\n"
            "      COALESCE((r->>TG_ARGV[1])::bigint, 0), m)\n"
            "    ON CONFLICT (\"chg_ctable\", \"chg_nid\", \"chg_ntyp\") DO UPDATE SET \"chg_nmark\" = EXCLUDED.\"chg_nmark\";\n"
            "  END IF;\n"
            "  RETURN NULL;\n"
            "END $f$"));
}

// One SQLite trigger statement noting the entry of the row `row` (NEW or OLD).
QString sqliteNote(const QString& table, const QString& row, const QString& entryField, const QString& typeField) {
    const QString type = typeField.isEmpty() ? QStringLiteral("0") : row + u'.' + Database::quote(typeField);
    return QStringLiteral("INSERT INTO \"sys_listchange\" VALUES ('%1', %2.%3, %4, "
                          "(SELECT COALESCE(MAX(\"chg_nmark\"), 0) + 1 FROM \"sys_listchange\")) "
                          "ON CONFLICT (\"chg_ctable\", \"chg_nid\", \"chg_ntyp\") DO UPDATE SET \"chg_nmark\" = excluded.\"chg_nmark\";")
        .arg(table, row, Database::quote(entryField), type);
}

}  // namespace

void ChangeCounter::watch(Database& db, const QString& table, const QString& entryField, const QString& typeField) {
    const QString trigger = QStringLiteral("sys_listchange__") + table;
    if (db.engine() == Engine::PostgreSQL) {
        createShared(db, [&] {
            ensureTable(db);
            if (db.scalar(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = ?"), {trigger}).toInt() > 0)
                return;
            db.exec(QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW "
                                   "EXECUTE FUNCTION \"sys_listchange_note\"('%3', '%4')")
                        .arg(Database::quote(trigger), Database::quote(table), entryField, typeField));
        });
        return;
    }
    ensureTable(db);
    const QString q = Database::quote(table);
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN %3 END")
                .arg(Database::quote(trigger + QStringLiteral("_i")), q, sqliteNote(table, QStringLiteral("NEW"), entryField, typeField)));
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE ON %2 BEGIN %3 %4 END")
                .arg(Database::quote(trigger + QStringLiteral("_u")), q, sqliteNote(table, QStringLiteral("OLD"), entryField, typeField),
                     sqliteNote(table, QStringLiteral("NEW"), entryField, typeField)));
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN %3 END")
                .arg(Database::quote(trigger + QStringLiteral("_d")), q, sqliteNote(table, QStringLiteral("OLD"), entryField, typeField)));
}

qint64 ChangeCounter::bound(Database& db) {
    if (db.engine() == Engine::PostgreSQL)
        return db.scalar(QStringLiteral("SELECT pg_snapshot_xmin(pg_current_snapshot())::text::bigint")).toLongLong();
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"chg_nmark\"), 0) + 1 FROM \"sys_listchange\"")).toLongLong();
}

std::vector<qint64> ChangeCounter::changedSince(Database& db, const QString& table, qint64 since, int limit, int type) {
    std::vector<qint64> ids;
    QSqlQuery q = type < 0
                      ? db.exec(QStringLiteral("SELECT DISTINCT \"chg_nid\" FROM \"sys_listchange\" WHERE \"chg_ctable\" = ? "
                                               "AND \"chg_nmark\" >= ? LIMIT ?"),
                                {table, since, limit})
                      : db.exec(QStringLiteral("SELECT \"chg_nid\" FROM \"sys_listchange\" WHERE \"chg_ctable\" = ? AND \"chg_ntyp\" = ? "
                                               "AND \"chg_nmark\" >= ? ORDER BY \"chg_nmark\" DESC LIMIT ?"),
                                {table, type, since, limit});
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

}  // namespace mivo::db
