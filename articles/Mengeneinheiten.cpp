/*
 * Two lookups in the unit table that skip rows marked deleted and settle several matches by the
 * lowest key. MIN gives NULL when nothing matches; the first lookup turns that into 0, the second
 * into the unit it was given.
 */
#include "articles/Mengeneinheiten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace ein = mivo::fields::mengeneinheit;

qint64 ersteEinheit(db::Database& db, EinheitTyp typ) {
    return db
        .scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", ein::ein_nid, ein::kTable,
                            ein::ein_ntyp)
                    .arg(db.falseLiteral()),
                {int(typ)})
        .toLongLong();
}

qint64 uebersetzteEinheit(db::Database& db, qint64 einheit, qint64 sprache) {
    // Key 0 stands for no unit or no language, so there is nothing to translate.
    if (einheit == 0 || sprache == 0)
        return einheit;
    const QVariant id =
        db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", ein::ein_nid,
                              ein::kTable, ein::ein_neinid, ein::ein_nsprid)
                      .arg(db.falseLiteral()),
                  {einheit, sprache});
    return id.isValid() && !id.isNull() && id.toLongLong() != 0 ? id.toLongLong() : einheit;
}

}  // namespace mivo::articles
