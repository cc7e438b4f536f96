#include "frame/data/CounterStore.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::frame {

namespace F = mivo::fields;

namespace {

const QString kTable = F::ntabelle::kTable;
const QString kKeyField = F::ntabelle::nta_nid;

QString selectSql(db::Database& db, bool forUpdate) {
    QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {} LIMIT 1",
                              F::ntabelle::nta_nid, F::ntabelle::nta_nwert, F::ntabelle::kTable,
                              F::ntabelle::nta_ctabelle, F::ntabelle::nta_nid)
                      .arg(db.falseLiteral());
    if (forUpdate)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}

struct CounterRow {
    qint64 id = 0;
    qint64 value = 0;
};

// Kept prepared: on PostgreSQL a statement prepared anew costs two more round trips, and those
// of the locked read and update are made while the counter row is held.
std::optional<CounterRow> readRow(db::Database& db, const QString& key, bool forUpdate) {
    return db.read(selectSql(db, forUpdate), {key}, [](QSqlQuery& q) -> std::optional<CounterRow> {
        if (!q.next())
            return std::nullopt;
        return CounterRow{q.value(0).toLongLong(), q.value(1).toLongLong()};
    });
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
            db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, 0)", F::ntabelle::kTable, F::ntabelle::nta_nid,
                        F::ntabelle::nta_ctabelle, F::ntabelle::nta_nwert) +
            (postgres ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString());
        db.exec(insert, {db.nextId(kTable, kKeyField), key});
        row = readRow(db, key, postgres);
        if (!row)
            throw db::DbError(db::DbErrorKind::Other,
                              QStringLiteral("Der Zähler „%1“ konnte nicht angelegt werden.").arg(key));
    }
    const std::optional<qint64> stored = step(row->value);
    if (stored && *stored != row->value)
        db.execCached(db::sqlText(u"UPDATE {} SET {} = ?, \"row_version\" = \"row_version\" + 1 WHERE {} = ?",
                                  F::ntabelle::kTable, F::ntabelle::nta_nwert, F::ntabelle::nta_nid),
                      {*stored, row->id});
    tx.commit();
    return row->value;
}

}  // namespace mivo::frame
