/*
 * Reads captured cost lines from the database into plain structures. Both public functions go
 * through one reader that differs only in the column it filters on, the document's id or the
 * line's own id, so the two deliver the same fields with the same trimming and conversion.
 */
#include "sales/projectcalc/Kostenzeilen.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace M = F::materf;

namespace {

// The column name becomes part of the SQL text, so it must be one of the schema constants; only
// the value is bound. Deleted lines are left out, and the order by id gives the capture order. A
// field read below must also stand in this SELECT list.
std::vector<Kostenzeile> lesen(db::Database& database, const char* feld, qint64 wert) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND "
                                            u"\"row_deleted\" = %1 ORDER BY {}",
                                            M::maf_nid, M::maf_nartid, M::maf_nadrid, M::maf_neinid, M::maf_neinid2, M::maf_ngrpid, M::maf_cbez,
                                            M::maf_cnotiz, M::maf_nmenge, M::maf_b, M::maf_h, M::maf_npreis, M::maf_nek, M::maf_nfracht,
                                            M::kTable, feld, M::maf_nid)
                                    .arg(database.falseLiteral()),
                                {wert});
    std::vector<Kostenzeile> out;
    // Set up once before the loop; it reads from whichever row the query currently stands on.
    const db::Row row(q);
    while (q.next()) {
        Kostenzeile k;
        k.id = row.id(M::maf_nid);
        k.artikel = row.id(M::maf_nartid);
        k.lieferant = row.id(M::maf_nadrid);
        k.einheit = row.id(M::maf_neinid);
        k.einheit2 = row.id(M::maf_neinid2);
        k.kostenart = row.id(M::maf_ngrpid);
        k.bezeichnung = row.text(M::maf_cbez).trimmed();
        k.notiz = row.text(M::maf_cnotiz).trimmed();
        k.menge = db::storedDecimal(row.value(M::maf_nmenge));
        k.breit = db::storedDecimal(row.value(M::maf_b));
        k.hoch = db::storedDecimal(row.value(M::maf_h));
        k.preis = db::storedDecimal(row.value(M::maf_npreis));
        k.ek = db::storedDecimal(row.value(M::maf_nek));
        k.fracht = db::storedDecimal(row.value(M::maf_nfracht));
        out.push_back(std::move(k));
    }
    return out;
}

}  // namespace

std::vector<Kostenzeile> kostenzeilenDesBelegs(db::Database& database, qint64 aufid) { return lesen(database, M::maf_naufid, aufid); }

std::optional<Kostenzeile> kostenzeile(db::Database& database, qint64 mafid) {
    // Ids of 0 or below mean no line was chosen, so no query is made.
    if (mafid <= 0)
        return std::nullopt;
    std::vector<Kostenzeile> z = lesen(database, M::maf_nid, mafid);
    // A deleted line yields an empty list and so nullopt, the same as an unknown id.
    return z.empty() ? std::nullopt : std::optional<Kostenzeile>(z.front());
}

}  // namespace mivo::sales::projectcalc
