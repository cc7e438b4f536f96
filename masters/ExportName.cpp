#include "masters/ExportName.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

namespace mivo::masters {

namespace FE = mivo::fields::felder;

namespace {

bool admitted(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_')
        return true;
    return QStringView(u"ÄÖÜäöü").contains(c);
}

}  // namespace

QString refusedExportNameCharacters(const QString& name) {
    QString refused;
    for (const QChar c : name)
        if (!admitted(c))
            refused += c;
    return refused;
}

ExportNameVerdict checkExportName(db::Database& db, const QString& name, qint64 ownId) {
    const QString value = name.trimmed();
    if (value.isEmpty())
        return {};
    if (const QString refused = refusedExportNameCharacters(value); !refused.isEmpty())
        return {false, QStringLiteral("Folgende Zeichen dürfen nicht verwendet werden: \"%1\"").arg(refused)};
    const db::SqlCondition same = db::equalsFolded(db.engine(), QString::fromLatin1(FE::fel_cname), value);
    QVariantList params = same.params;
    params << ownId;
    const bool taken =
        db.exec(db::sqlText(QStringLiteral("SELECT 1 FROM {} WHERE %1 AND {} <> ? AND \"row_deleted\" = %2 LIMIT 1")
                                .arg(same.sql, db.falseLiteral()),
                            FE::kTable, FE::fel_nid),
                params)
            .next();
    if (taken)
        return {false, QStringLiteral("Dieser Name wird bereits verwendet!")};
    return {};
}

}  // namespace mivo::masters
