#include "purchase/BestellRechnungen.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace E = mivo::fields::eingangsrg;
namespace L = mivo::fields::eingangsrg_bestell;

std::vector<BestellRechnung> bestellRechnungen(db::Database& database, qint64 besid) {
    std::vector<BestellRechnung> liste;
    if (besid <= 0)
        return liste;
    const QString sql =
        db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{} FROM {} e WHERE ", E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum,
                    E::erg_nrgnetto, E::erg_nrgbrutto, E::kTable) +
        db::liveRows(database, "e") +
        db::sqlText(u" AND (e.{} = ? OR e.{} IN (SELECT l.{} FROM {} l WHERE l.{} = ? AND ", E::erg_nbesid, E::erg_nid, L::ebe_nergid,
                    L::kTable, L::ebe_nbesid) +
        db::liveRows(database, "l") + db::sqlText(u")) ORDER BY e.{}, e.{}", E::erg_ddatum, E::erg_nid);
    QSqlQuery q = database.exec(sql, {besid, besid});
    while (q.next()) {
        BestellRechnung r;
        r.ergid = q.value(0).toLongLong();
        r.art = q.value(1).toInt() == 1 ? QStringLiteral("EG") : QStringLiteral("ER");
        r.rechnungsnummer = q.value(2).toString().trimmed();
        r.datum = db::fromVariant(q.value(3)).toDate();
        r.netto = db::fromVariant(q.value(4)).toDecimal();
        r.brutto = db::fromVariant(q.value(5)).toDecimal();
        liste.push_back(r);
    }
    return liste;
}

}  // namespace mivo::purchase
