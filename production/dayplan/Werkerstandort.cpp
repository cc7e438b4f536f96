/*
 * Follows a chain of up to three queries from a position to the federal state of its engine's
 * site: extension record, flex value, address. The loop skips positions without a live extension
 * record and returns at the first that has one, even when no site comes of it, so the order of the
 * input list decides the result.
 */
#include "production/dayplan/Werkerstandort.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::dayplan {

namespace Z = mivo::fields::adtzusatz;
namespace V = mivo::fields::zwerte;
namespace R = mivo::fields::adresse;

namespace {
constexpr int kStandortfeld = 62;
}

Werkerstandort motorStandort(db::Database& db, const std::vector<qint64>& positionen) {
    Werkerstandort s;
    const QString live = db.falseLiteral();
    for (qint64 adt : positionen) {
        QSqlQuery z = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", Z::adz_nmotorid, Z::kTable,
                                          Z::adz_nadtid, Z::adz_nid)
                                  .arg(live),
                              {adt});
        if (!z.next())
            continue;
        s.gefunden = true;
        const qint64 motor = z.value(0).toLongLong();
        if (motor > 0) {
            // QString::arg fills the lowest marker first, so `live` goes to %1 although %2 stands
            // earlier in the text; swapping the two calls would swap the values.
            QSqlQuery w = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", V::zwe_cwert,
                                              V::kTable, V::zwe_nzpoid, V::zwe_nzfeid, V::zwe_nid)
                                      .arg(live)
                                      .arg(kStandortfeld),
                                  {motor});
            // Text that is not a number converts to 0 and so counts as no site.
            if (w.next())
                s.adrid = w.value(0).toString().trimmed().toLongLong();
        }
        s.text = QStringLiteral("Kein Standort");
        if (s.adrid > 0) {
            QSqlQuery a = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::adr_cbland, R::kTable, R::adr_nid).arg(live),
                                  {s.adrid});
            // Without a live address the id goes back to 0, so that it agrees with "Kein
            // Standort".
            if (a.next())
                s.text = a.value(0).toString().trimmed();
            else
                s.adrid = 0;
        }
        return s;
    }
    return s;
}

}  // namespace mivo::production::dayplan
