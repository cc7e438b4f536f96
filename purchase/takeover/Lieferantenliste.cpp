/*
 * Reads the addresses filed in live supplier folders with one joined query and drops the excluded
 * ids while it walks the rows.
 */
#include "purchase/takeover/Lieferantenliste.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::takeover {

namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;

std::vector<Lieferantenzeile> lieferantenInOrdnern(db::Database& db, const std::vector<qint64>& ausser) {
    // An address filed in two supplier folders joins to two rows; DISTINCT over id and short name
    // folds them into one. Address, assignment and folder must all be live, so an address whose
    // only folder is deleted does not appear.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT a.{}, a.{} FROM {} a JOIN {} z ON z.{} = a.{} JOIN {} k ON k.{} = z.{} "
                                      u"WHERE k.{} = 1 AND k.{} = 2 AND a.\"row_deleted\" = %1 AND z.\"row_deleted\" = %1 "
                                      u"AND k.\"row_deleted\" = %1 ORDER BY a.{}",
                                      A::adr_nid, A::adr_cmatch, A::kTable, Z::kTable, Z::akt_nzuord, A::adr_nid, K::kTable, K::kat_nid,
                                      Z::akt_nkatid, K::kat_ntyp, K::kat_nart, A::adr_cmatch)
                              .arg(db.falseLiteral()));
    std::vector<Lieferantenzeile> zeilen;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // With an empty `ausser` the search ends at once and every row is kept.
        if (std::find(ausser.begin(), ausser.end(), id) == ausser.end())
            zeilen.push_back({id, db::rightTrimmed(q.value(1).toString())});
    }
    return zeilen;
}

}  // namespace mivo::purchase::takeover
