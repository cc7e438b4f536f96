#include "tests/support/Schreibfehler.h"

#include "platform/db/Database.h"

namespace mivo::test {

void schreibenScheitern(db::Database& db, const QString& table, const QString& operation) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'eingespielter Fehler'); END").arg(table, operation));
        return;
    }
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'eingespielter Fehler'; END $$ "
                           "LANGUAGE plpgsql"));
    db.exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION fail_write()").arg(table, operation));
}

void schreibenZulassen(db::Database& db, const QString& table) {
    db.exec(db.engine() == db::Engine::SQLite ? QStringLiteral("DROP TRIGGER fail_%1").arg(table)
                                              : QStringLiteral("DROP TRIGGER fail_%1 ON %1").arg(table));
}

}  // namespace mivo::test
