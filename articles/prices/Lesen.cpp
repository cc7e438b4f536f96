#include "articles/prices/Lesen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

namespace mivo::articles::prices {

namespace {
// Well below the bound values SQLite and PostgreSQL accept in one statement.
constexpr std::size_t kHoechstensGebunden = 20000;
}  // namespace

db::Decimal dezimal(const QVariant& v) {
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
    } else if (ids.size() <= kHoechstensGebunden) {
        spec.where = db::sqlText(u"{} IN (", field) + db::placeholders(qsizetype(ids.size())) + u')';
        for (qint64 id : ids)
            spec.params << id;
    }
    const QString name = QString::fromUtf8(table);
    return session.openTable(name, name, spec);
}

}  // namespace mivo::articles::prices
