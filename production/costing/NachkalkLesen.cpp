/*
 * Reads database rows for the post-costing and prepares the values bound into its queries. Field
 * metadata drives the conversion both ways: Spalte and zeilenLesen turn stored values into
 * db::Value, and grenze turns a date into the stored form. zeilenDurchgehen skips this and leaves
 * the columns to its callback.
 */
#include "production/costing/NachkalkLesen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/KeyParts.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"

namespace mivo::production::costing {

// Keeps a pointer to the session's metadata, so a Spalte must not outlive it.
Spalte::Spalte(db::DataSession& session, const char* table, const char* field)
    : feld_(session.tableMeta(QString::fromUtf8(table)).field(QString::fromUtf8(field))) {}

db::Value Spalte::operator()(const QVariant& stored) const { return feld_ ? db::fromStorage(*feld_, stored) : db::fromVariant(stored); }

void zeilenLesen(db::DataSession& session, const QString& sql, const QVariantList& werte, const char* table,
                 std::initializer_list<const char*> felder, const std::function<void(const std::vector<db::Value>&)>& jeZeile) {
    const db::TableMeta& t = session.tableMeta(QString::fromUtf8(table));
    std::vector<db::FieldMeta> metas;
    // Metadata and columns are matched by position, and each name must be a field of the table
    // because the result is dereferenced directly.
    for (const char* f : felder)
        metas.push_back(*t.field(QString::fromUtf8(f)));
    std::vector<db::Value> zeile;
    db::readRows(
        session.database(), sql, werte,
        [&](db::ResultRows& rows) {
            // One buffer serves all rows, so a callback must copy whatever it wants to keep.
            zeile.clear();
            rows.read(zeile);
            jeZeile(zeile);
        },
        metas);
}

void zeilenDurchgehen(db::Database& db, const QString& sql, const QVariantList& werte,
                      const std::function<void(const db::ResultRows&)>& jeZeile) {
    db::readRows(db, sql, werte, [&](const db::ResultRows& rows) { jeZeile(rows); });
}

QVariant grenze(db::DataSession& session, const char* table, const char* field, const QDate& tag) {
    const db::FieldMeta* f = session.tableMeta(QString::fromUtf8(table)).field(QString::fromUtf8(field));
    // For a field that is not a pure date, 5 May becomes 5 May 00:00, and times later that day lie
    // above the bound.
    const db::Value v = f && f->type == db::FieldType::Date ? db::Value(tag) : db::Value(QDateTime(tag, QTime(0, 0)));
    return f ? db::toStorage(session.database().engine(), *f, v) : v.toVariant();
}

QString inListe(const std::vector<qint64>& ids, QVariantList& werte) {
    // An empty "IN ()" is not valid standard SQL, whereas "IN (NULL)" matches no row.
    if (ids.empty())
        return QStringLiteral("(NULL)");
    for (qint64 id : ids)
        werte << id;
    return QLatin1Char('(') + db::placeholders(qsizetype(ids.size())) + QLatin1Char(')');
}

}  // namespace mivo::production::costing
