#include "purchase/materials/Erfassungsliste.h"

#include "articles/Rechnen.h"
#include "purchase/materials/Materfzeilen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
namespace A = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::stugrp;
using namespace articles::rechnen;

db::Decimal zeilenkosten(const db::Decimal& menge, const db::Decimal& preis) { return articles::rechnen::runden(articles::rechnen::mul(menge, preis), 2); }

std::vector<ListenZeile> erfassungsliste(db::Database& db, const Erfassungsmodus& modus, const Listenfilter& filter) {
    const QString nein = db.falseLiteral();
    QString sql = db::sqlText(
        u"SELECT m.{}, a.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, e.{}, e2.{}, g.{}, g.{}, m.{} "
        u"FROM {} m LEFT JOIN {} a ON a.{} = m.{} AND a.\"row_deleted\" = %1 "
        u"LEFT JOIN {} e ON e.{} = m.{} AND e.\"row_deleted\" = %1 "
        u"LEFT JOIN {} e2 ON e2.{} = m.{} AND e2.\"row_deleted\" = %1 "
        u"LEFT JOIN {} g ON g.{} = m.{} AND g.\"row_deleted\" = %1 "
        u"WHERE m.\"row_deleted\" = %1 AND m.{} >= 0 AND m.{} = ?",
        M::maf_cbez, A::art_ckbez, M::maf_h, M::maf_b, M::maf_ngew, M::maf_nmenge, M::maf_clief, M::maf_nek, M::maf_npreisf,
        M::maf_npreis, M::maf_cnotiz, M::maf_nid, M::maf_nartid, M::maf_nadrid, E::ein_ntyp, E::ein_cbez, G::grp_cbez,
        G::grp_nart, M::maf_ngrpid, M::kTable, A::kTable, A::art_nid, M::maf_nartid, E::kTable, E::ein_nid, M::maf_neinid,
        E::kTable, E::ein_nid, M::maf_neinid2, G::kTable, G::grp_nid, M::maf_ngrpid, M::maf_nbdtid,
        modus.rechnung() ? M::maf_nergid : modus.position() ? M::maf_nadtid : M::maf_naufid).arg(nein);
    QVariantList params{modus.rechnung() ? modus.nergid : modus.position() ? modus.nadtid : modus.naufid};
    if (filter.kostenart != 0) {
        sql += db::sqlText(u" AND m.{} = ?", M::maf_ngrpid);
        params << filter.kostenart;
    }
    sql += db::sqlText(u" ORDER BY m.{}", M::maf_nid);
    const QString suchen = filter.suchen.trimmed();
    std::vector<ListenZeile> liste;
    db.read(sql, params, [&](QSqlQuery& q) {
        while (q.next()) {
            ListenZeile z;
            z.artikel = q.value(0).toString().trimmed();
            if (z.artikel.isEmpty())
                z.artikel = q.value(1).toString().trimmed();
            z.laenge = dezimal(q.value(2));
            z.breite = dezimal(q.value(3));
            z.gewicht = dezimal(q.value(4));
            z.menge = dezimal(q.value(5));
            z.lieferant = q.value(6).toString().trimmed();
            z.ek = dezimal(q.value(7));
            z.preis = dezimal(q.value(8));
            if (z.preis.isZero())
                z.preis = dezimal(q.value(9));
            z.notiz = q.value(10).toString().trimmed();
            z.maf_nid = q.value(11).toLongLong();
            z.maf_nartid = q.value(12).toLongLong();
            z.maf_nadrid = q.value(13).toLongLong();
            z.einTyp = q.value(14).toInt();
            z.einheit = q.value(15).toString().trimmed();
            z.kategorie = q.value(16).toString().trimmed();
            z.grpArt = q.value(17).toInt();
            z.maf_ngrpid = q.value(18).toLongLong();
            if (!suchen.isEmpty() && !z.artikel.contains(suchen, Qt::CaseInsensitive) &&
                !z.lieferant.contains(suchen, Qt::CaseInsensitive) && !z.notiz.contains(suchen, Qt::CaseInsensitive))
                continue;
            z.gesamtgewicht = articles::rechnen::runden(articles::rechnen::mul(z.menge, z.gewicht), 2);
            z.gesamt = zeilenkosten(z.menge, z.preis);
            liste.push_back(std::move(z));
        }
        return 0;
    });
    return liste;
}

std::vector<KostenZeile> kostenzeilen(const std::vector<ListenZeile>& liste) {
    std::vector<KostenZeile> k;
    k.reserve(liste.size());
    for (const ListenZeile& z : liste)
        k.push_back({z.einTyp, z.grpArt, z.gesamt});
    return k;
}

}  // namespace mivo::purchase::materials
