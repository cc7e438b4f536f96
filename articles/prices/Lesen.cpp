#include "articles/prices/Lesen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace mivo::articles::prices {

namespace {
// Up to this many ids are bound one by one; a longer list reads the span from its lowest to its
// highest id, whose rows beyond the list stay untouched in the buffer (binding thousands of
// values costs the engines more than reading a few rows too many).
constexpr std::size_t kEinzelnGebunden = 500;
}  // namespace

void jeArtikelLesen(db::Database& db, const QString& sql, const Artikelliste& liste,
                    const std::function<void(const db::Row& zeile, qint64 artikel)>& lesen) {
    // The kept statement answers every article through the same query: its columns are found once.
    std::optional<db::Row> row;
    const QSqlQuery* gefunden = nullptr;
    for (const ListenEintrag& e : liste)
        db.read(sql, {e.id}, [&](QSqlQuery& q) {
            if (&q != gefunden) {
                row.emplace(q);
                gefunden = &q;
            }
            while (q.next())
                lesen(*row, e.id);
            return 0;
        });
}

db::Decimal dezimal(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return db::Decimal(v.toLongLong());
    case QMetaType::UnknownType:
        return {};
    default:
        break;
    }
    if (v.isNull())
        return {};
    return db::Value(v.toString()).toDecimal();
}

bool zeileVorhanden(db::Database& db, const char* table, const char* keyField, qint64 id) {
    if (id == 0)
        return false;
    const QString sql = db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1", table, keyField).arg(db.falseLiteral());
    return db.scalar(sql, {id}).isValid();
}

db::Cursor& oeffnen(db::DataSession& session, const char* table, const char* field, const std::vector<qint64>& ids) {
    db::OpenSpec spec;
    if (ids.empty()) {
        spec.where = QStringLiteral("1 = 0");
    } else if (ids.size() <= kEinzelnGebunden) {
        spec.where = db::sqlText(u"{} IN (", field) + db::placeholders(qsizetype(ids.size())) + u')';
        for (qint64 id : ids)
            spec.params << id;
    } else {
        const auto [kleinste, groesste] = std::minmax_element(ids.begin(), ids.end());
        spec.where = db::sqlText(u"{} BETWEEN ? AND ?", field);
        spec.params = {*kleinste, *groesste};
    }
    const QString name = QString::fromUtf8(table);
    return session.openTable(name, name, spec);
}

}  // namespace mivo::articles::prices
