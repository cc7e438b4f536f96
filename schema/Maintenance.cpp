#include "schema/Maintenance.h"

#include "schema/Fields.h"

#include <QSqlDatabase>
#include <stdexcept>

namespace mivo::schema {

using db::Database;

namespace {

namespace skm = fields::schluesselmarke;

QString q(const char* identifier) { return Database::quote(QLatin1String(identifier)); }

// Raises the mark of the table to key, inside the caller's transaction.
void raiseKeyMark(Database& db, const QString& table, qint64 key) {
    const QString name = table.toLower();
    qint64 markId = 0;
    qint64 mark = 0;
    {
        QSqlQuery found = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND \"row_deleted\" = %5")
                                      .arg(q(skm::skm_nid), q(skm::skm_nhoechst), q(skm::kTable), q(skm::skm_ctabelle),
                                           db.falseLiteral()),
                                  {name});
        if (found.next()) {
            markId = found.value(0).toLongLong();
            mark = found.value(1).toLongLong();
        }
    }
    if (markId == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                    .arg(q(skm::kTable), q(skm::skm_nid), q(skm::skm_ctabelle), q(skm::skm_nhoechst)),
                {db.nextId(QLatin1String(skm::kTable), QLatin1String(skm::skm_nid)), name, key});
    else if (mark < key)
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                    .arg(q(skm::kTable), q(skm::skm_nhoechst), q(skm::skm_nid)),
                {key, markId});
}

}  // namespace

qint64 purgeDeletedRows(Database& db, const Registry& registry) {
    // Without the marks a removed key would be free again for the next counter started afresh.
    if (!db.tableExists(QLatin1String(skm::kTable)))
        throw std::runtime_error(QStringLiteral("In der Datenbank %1 fehlt die Tabelle %2. Gelöschte Datensätze "
                                                "werden erst entfernt, wenn die Datenbank aktualisiert ist.")
                                     .arg(db.connectionInfo().describe(), QLatin1String(skm::kTable))
                                     .toStdString());
    qint64 removed = 0;
    for (const TableSpec& t : registry.tables()) {
        if (!db.tableExists(t.name))
            continue;
        db::Transaction tx(db, Database::TxMode::Immediate);
        if (!t.keyField.isEmpty()) {
            const qint64 highest = db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE \"row_deleted\" = %3")
                                                 .arg(Database::quote(t.keyField), Database::quote(t.name), db.trueLiteral()))
                                       .toLongLong();
            if (highest > 0)
                raiseKeyMark(db, t.name, highest);
        }
        QSqlQuery purged = db.exec(QStringLiteral("DELETE FROM %1 WHERE \"row_deleted\" = %2").arg(Database::quote(t.name), db.trueLiteral()));
        removed += purged.numRowsAffected();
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
