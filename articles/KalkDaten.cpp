/*
 * Loads the undeleted units of measure into memory in key order and answers lookups by walking
 * that list, without a further query.
 */
#include "articles/KalkDaten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles {

namespace F = mivo::fields;

Mengeneinheiten Mengeneinheiten::lesen(db::Database& db) {
    Mengeneinheiten units;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}",
                                      F::mengeneinheit::ein_nid, F::mengeneinheit::ein_cbez, F::mengeneinheit::ein_ntyp,
                                      F::mengeneinheit::kTable, F::mengeneinheit::ein_nid)
                              .arg(db.falseLiteral()));
    while (q.next())
        units.add({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toInt()});
    return units;
}

// The pointer leads into rows_, so a later add() can move the vector's storage and leave it
// dangling.
const Mengeneinheit* Mengeneinheiten::find(qint64 nid) const {
    for (const Mengeneinheit& u : rows_)
        if (u.nid == nid)
            return &u;
    return nullptr;
}

// Relies on the key order from lesen(): with piece units 7 and 12 loaded, 7 is returned.
const Mengeneinheit* Mengeneinheiten::ersteStueckeinheit() const {
    for (const Mengeneinheit& u : rows_)
        if (u.ntyp == TypStueck)
            return &u;
    return nullptr;
}

}  // namespace mivo::articles
