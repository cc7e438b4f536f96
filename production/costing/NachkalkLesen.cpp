#include "production/costing/NachkalkLesen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

namespace mivo::production::costing {

Spalte::Spalte(db::DataSession& session, const char* table, const char* field)
    : feld_(session.tableMeta(QString::fromUtf8(table)).field(QString::fromUtf8(field))) {}

db::Value Spalte::operator()(const QVariant& stored) const { return feld_ ? db::fromStorage(*feld_, stored) : db::fromVariant(stored); }

QVariant grenze(db::DataSession& session, const char* table, const char* field, const QDate& tag) {
    const db::FieldMeta* f = session.tableMeta(QString::fromUtf8(table)).field(QString::fromUtf8(field));
    const db::Value v = f && f->type == db::FieldType::Date ? db::Value(tag) : db::Value(QDateTime(tag, QTime(0, 0)));
    return f ? db::toStorage(session.database().engine(), *f, v) : v.toVariant();
}

QString inListe(const std::vector<qint64>& ids, QVariantList& werte) {
    if (ids.empty())
        return QStringLiteral("(NULL)");
    for (qint64 id : ids)
        werte << id;
    return QLatin1Char('(') + db::placeholders(qsizetype(ids.size())) + QLatin1Char(')');
}

}  // namespace mivo::production::costing
