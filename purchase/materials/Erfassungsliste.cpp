/*
 * Loads the capture lines of an order, a position or an invoice, and prepares their costs for the
 * totals. The mode picks the column that selects the lines; the cost type is filtered in SQL, the
 * search text while the rows are read. Each line's cost is rounded as it is built, and
 * kostenzeilen then passes those finished costs on, so totals taken from a filtered list cover
 * just the lines in it.
 */
#include "purchase/materials/Erfassungsliste.h"

#include "articles/Rechnen.h"
#include "purchase/materials/Materfzeilen.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
namespace A = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::stugrp;
using namespace articles::rechnen;

// Rounding happens per line, before adding up: three lines of 1 × 0.334 cost 0.33 each and total
// 0.99, whereas rounding only their sum would give 1.00.
db::Decimal zeilenkosten(const db::Decimal& menge, const db::Decimal& preis) { return articles::rechnen::runden(articles::rechnen::mul(menge, preis), 2); }

std::vector<ListenZeile> erfassungsliste(db::Database& db, const Erfassungsmodus& modus, const Listenfilter& filter) {
    const QString nein = db.falseLiteral();
    // The unit table is joined twice: e through maf_neinid supplies the kind, e2 through
    // maf_neinid2 the name. The left joins keep a line whose article, unit or cost type is missing
    // or deleted.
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
    // Must choose in the same order as the column expression above: invoice before position before
    // order. With nergid 7 and nadtid 3 both yield the invoice, maf_nergid = 7.
    QVariantList params{modus.rechnung() ? modus.nergid : modus.position() ? modus.nadtid : modus.naufid};
    if (filter.kostenart != 0) {
        sql += db::sqlText(u" AND m.{} = ?", M::maf_ngrpid);
        params << filter.kostenart;
    }
    sql += db::sqlText(u" ORDER BY m.{}", M::maf_nid);
    const QString suchen = filter.suchen.trimmed();
    std::vector<ListenZeile> liste;
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            ListenZeile z;
            z.artikel = row.text(M::maf_cbez).trimmed();
            if (z.artikel.isEmpty())
                z.artikel = row.text(A::art_ckbez).trimmed();
            z.laenge = dezimal(row.value(M::maf_h));
            z.breite = dezimal(row.value(M::maf_b));
            z.gewicht = dezimal(row.value(M::maf_ngew));
            z.menge = dezimal(row.value(M::maf_nmenge));
            z.lieferant = row.text(M::maf_clief).trimmed();
            z.ek = dezimal(row.value(M::maf_nek));
            z.preis = dezimal(row.value(M::maf_npreisf));
            // A per-piece price of 0 counts as not set, so the cost is then calculated with
            // maf_npreis.
            if (z.preis.isZero())
                z.preis = dezimal(row.value(M::maf_npreis));
            z.notiz = row.text(M::maf_cnotiz).trimmed();
            z.maf_nid = row.id(M::maf_nid);
            z.maf_nartid = row.id(M::maf_nartid);
            z.maf_nadrid = row.id(M::maf_nadrid);
            z.einTyp = row.value(E::ein_ntyp).toInt();
            z.einheit = row.text(E::ein_cbez).trimmed();
            z.kategorie = row.text(G::grp_cbez).trimmed();
            z.grpArt = row.value(G::grp_nart).toInt();
            z.maf_ngrpid = row.id(M::maf_ngrpid);
            // Tested here rather than in SQL because artikel may have come from the article record
            // instead of the line. One match among text, supplier and note is enough.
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

// Carries over the rounded cost, keeping the lines' order and number.
std::vector<KostenZeile> kostenzeilen(const std::vector<ListenZeile>& liste) {
    std::vector<KostenZeile> k;
    k.reserve(liste.size());
    for (const ListenZeile& z : liste)
        k.push_back({z.einTyp, z.grpArt, z.gesamt});
    return k;
}

}  // namespace mivo::purchase::materials
