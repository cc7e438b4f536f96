/*
 * Lists the open day plans for export. A single query joins each day plan to its position, order,
 * work step and first worker; the result loop then trims the texts, builds the name, converts the
 * dates and sets the late mark. The rows leave in the query's sort order.
 */
#include "production/dayplan/Planungsexport.h"

#include "frame/text/PersonName.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace B = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;

std::vector<Planungszeile> planungsexport(db::Database& db) {
    const QString f = db.falseLiteral();
    // The deleted-row tests of the joined tables stand in the ON parts, so a day plan whose
    // position, order or worker is gone still comes out, with those columns empty. The day plan's
    // own order wins; 0 or NULL falls back to the position's order.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, d.{}, b.{}, p.{}, p.{}, t.{}, d.{}, t.{} FROM {} t "
                                      u"LEFT JOIN {} d ON d.{} = t.{} AND d.\"row_deleted\" = %1 "
                                      u"LEFT JOIN {} a ON a.{} = COALESCE(NULLIF(t.{}, 0), d.{}) AND a.\"row_deleted\" = %1 "
                                      u"LEFT JOIN {} b ON b.{} = t.{} AND b.\"row_deleted\" = %1 LEFT JOIN {} p ON p.{} = t.{} "
                                      u"WHERE t.\"row_deleted\" = %1 AND (t.{} IS NULL OR t.{} = ?) ORDER BY t.{}, a.{}, d.{}, t.{}",
                                      A::auf_cfaufnr, D::adt_npos, B::arb_cbez, P::per_cnachname, P::per_cvorname, G::tag_dfert, D::adt_dldate,
                                      G::tag_nsoll2, G::kTable, D::kTable, D::adt_nid, G::tag_nadtid, A::kTable, A::auf_nid, G::tag_naufid,
                                      D::adt_naufid, B::kTable, B::arb_nid, G::tag_narbid, P::kTable, P::per_nid, G::tag_nperid1, G::tag_lerled,
                                      G::tag_lerled, G::tag_dfert, A::auf_cfaufnr, D::adt_npos, G::tag_nid)
                              .arg(f),
                          {false});
    std::vector<Planungszeile> out;
    while (q.next()) {
        Planungszeile z;
        // The indexes follow the SELECT list, so a column added there shifts the ones after it.
        z.auftrag = q.value(0).toString().trimmed();
        z.pos = q.value(1).toString().trimmed();
        z.arbeitsschritt = q.value(2).toString().trimmed();
        z.mitarbeiter = frame::nachnameVorname(q.value(3).toString(), q.value(4).toString());
        z.datum = db::storedDate(q.value(5));
        z.liefertermin = db::storedDate(q.value(6));
        z.sollzeit = q.value(7).toDouble();
        // Delivery on 10 May and work on 11 May is late, the same day is not; a missing date on
        // either side gives false.
        z.ueberfaellig = z.datum.isValid() && z.liefertermin.isValid() && z.datum > z.liefertermin;
        out.push_back(std::move(z));
    }
    return out;
}

}  // namespace mivo::production::dayplan
