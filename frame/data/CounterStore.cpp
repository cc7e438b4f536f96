#include "frame/data/CounterStore.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace mivo::frame {

namespace {

const QString kTable = QStringLiteral("ntabelle");
const QString kKeyField = QStringLiteral("nta_nid");

QString selectSql(db::Database& db, bool forUpdate) {
    QString sql = QStringLiteral("SELECT \"nta_nid\", \"nta_nwert\" FROM \"ntabelle\" "
                                 "WHERE \"nta_ctabelle\" = ? AND \"row_deleted\" = %1 "
                                 "ORDER BY \"nta_nid\" LIMIT 1")
                      .arg(db.falseLiteral());
    if (forUpdate)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}

struct CounterRow {
    qint64 id = 0;
    qint64 value = 0;
};

std::optional<CounterRow> readRow(db::Database& db, const QString& key, bool forUpdate) {
    QSqlQuery q = db.exec(selectSql(db, forUpdate), {key});
    if (!q.next())
        return std::nullopt;
    return CounterRow{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

}  // namespace

qint64 counterValue(db::Database& db, const QString& key) {
    const auto row = readRow(db, key, false);
    return row ? row->value : 0;
}

qint64 withLockedCounter(db::Database& db, const QString& key,
                         const std::function<std::optional<qint64>(qint64 current)>& step) {
    const bool postgres = db.engine() == db::Engine::PostgreSQL;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    std::optional<CounterRow> row = readRow(db, key, postgres);
    if (!row) {
        // On PostgreSQL a concurrent first draw may insert the same key; the unique index on
        // live counter keys turns the second insert into a no-op and both lock one row.
        const QString insert =
            QStringLiteral("INSERT INTO \"ntabelle\" (\"nta_nid\", \"nta_ctabelle\", \"nta_nwert\") "
                           "VALUES (?, ?, 0)") +
            (postgres ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString());
        db.exec(insert, {db.nextId(kTable, kKeyField), key});
        row = readRow(db, key, postgres);
        if (!row)
            throw db::DbError(db::DbErrorKind::Other,
                              QStringLiteral("Der Zähler „%1“ konnte nicht angelegt werden.").arg(key));
    }
    const std::optional<qint64> stored = step(row->value);
    if (stored && *stored != row->value)
        db.exec(QStringLiteral("UPDATE \"ntabelle\" SET \"nta_nwert\" = ?, "
                               "\"row_version\" = \"row_version\" + 1 WHERE \"nta_nid\" = ?"),
                {*stored, row->id});
    tx.commit();
    return row->value;
}

}  // namespace mivo::frame
