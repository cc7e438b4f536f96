#include "schema/Maintenance.h"


#include <QSqlDatabase>

namespace mivo::schema {

using db::Database;

qint64 purgeDeletedRows(Database& db, const Registry& registry) {
    qint64 removed = 0;
    for (const TableSpec& t : registry.tables()) {
        if (!db.tableExists(t.name))
            continue;
        db::Transaction tx(db, Database::TxMode::Immediate);
        QSqlQuery q = db.exec(QStringLiteral("DELETE FROM %1 WHERE \"row_deleted\" = %2").arg(Database::quote(t.name), db.trueLiteral()));
        removed += q.numRowsAffected();
        tx.commit();
    }
    return removed;
}

void rebuildIndexes(Database& db, const QString& table, const Registry& registry) {
    for (const TableSpec& t : registry.tables()) {
        if ((!table.isEmpty() && t.name != table) || !db.tableExists(t.name))
            continue;
        db.exec(db.engine() == db::Engine::SQLite ? QStringLiteral("REINDEX %1").arg(Database::quote(t.name))
                                                  : QStringLiteral("REINDEX TABLE %1").arg(Database::quote(t.name)));
    }
}

void compact(Database& db) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QStringLiteral("VACUUM"));
        db.exec(QStringLiteral("ANALYZE"));
    } else {
        db.exec(QStringLiteral("VACUUM ANALYZE"));
    }
}

QString missingDriverMessage(const QStringList& drivers) {
    for (const QString& d : drivers)
        if (!QSqlDatabase::isDriverAvailable(d))
            return QStringLiteral("Achtung! %1 fehlt").arg(d);
    return {};
}

}  // namespace mivo::schema
