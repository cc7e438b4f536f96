#include "sales/projectcalc/Kostenzeilen.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace M = F::materf;

namespace {

std::vector<Kostenzeile> lesen(db::Database& database, const char* feld, qint64 wert) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND "
                                            u"\"row_deleted\" = %1 ORDER BY {}",
                                            M::maf_nid, M::maf_nartid, M::maf_nadrid, M::maf_neinid, M::maf_neinid2, M::maf_ngrpid, M::maf_cbez,
                                            M::maf_cnotiz, M::maf_nmenge, M::maf_b, M::maf_h, M::maf_npreis, M::maf_nek, M::maf_nfracht,
                                            M::kTable, feld, M::maf_nid)
                                    .arg(database.falseLiteral()),
                                {wert});
    std::vector<Kostenzeile> out;
    while (q.next()) {
        Kostenzeile k;
        k.id = q.value(0).toLongLong();
        k.artikel = q.value(1).toLongLong();
        k.lieferant = q.value(2).toLongLong();
        k.einheit = q.value(3).toLongLong();
        k.einheit2 = q.value(4).toLongLong();
        k.kostenart = q.value(5).toLongLong();
        k.bezeichnung = q.value(6).toString().trimmed();
        k.notiz = q.value(7).toString().trimmed();
        k.menge = db::storedDecimal(q.value(8));
        k.breit = db::storedDecimal(q.value(9));
        k.hoch = db::storedDecimal(q.value(10));
        k.preis = db::storedDecimal(q.value(11));
        k.ek = db::storedDecimal(q.value(12));
        k.fracht = db::storedDecimal(q.value(13));
        out.push_back(std::move(k));
    }
    return out;
}

}  // namespace

std::vector<Kostenzeile> kostenzeilenDesBelegs(db::Database& database, qint64 aufid) { return lesen(database, M::maf_naufid, aufid); }

std::optional<Kostenzeile> kostenzeile(db::Database& database, qint64 mafid) {
    if (mafid <= 0)
        return std::nullopt;
    std::vector<Kostenzeile> z = lesen(database, M::maf_nid, mafid);
    return z.empty() ? std::nullopt : std::optional<Kostenzeile>(z.front());
}

}  // namespace mivo::sales::projectcalc
