/*
 * Reads the distinct notes of the cost lines not marked deleted and returns them trimmed and
 * sorted without regard to case.
 */
#include "purchase/materials/Notizvorschlaege.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;

QStringList notizvorschlaege(db::Database& db) {
    QStringList notizen;
    QSet<QString> gesehen;
    db.read(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} <> '' AND \"row_deleted\" = %1", M::maf_cnotiz, M::kTable, M::maf_cnotiz)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const QString n = q.value(0).toString().trimmed();
                    // DISTINCT compares the stored text, so "Dichtung" and "dichtung " can both
                    // arrive; the case-folded key of the trimmed text lets only the first one read
                    // through.
                    if (!n.isEmpty() && !gesehen.contains(n.toCaseFolded())) {
                        gesehen.insert(n.toCaseFolded());
                        notizen << n;
                    }
                }
                return 0;
            });
    notizen.sort(Qt::CaseInsensitive);
    return notizen;
}

}  // namespace mivo::purchase::materials
