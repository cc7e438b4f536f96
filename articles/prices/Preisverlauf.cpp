/*
 * Lists the purchase positions of an article, optionally from one supplier, with dates,
 * dimensions, price and price per kilogram. The rows are read unsorted, converted into cells and
 * then ordered in memory by delivery date and order date. The position ids travel beside the rows
 * and settle the order of equal dates.
 */
#include "articles/prices/Preisverlauf.h"

#include "articles/Rechnen.h"
#include "articles/prices/Lesen.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles::prices {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
using db::Decimal;

// A price of 25 at weight 4 gives 6.25. With weight 0, which an empty weight column also yields,
// there is nothing to divide by and the price comes back unchanged and unrounded.
Decimal preisProKg(const Decimal& preis, const Decimal& gewicht) {
    if (gewicht.isZero())
        return preis;
    return rechnen::runden(rechnen::div(preis, gewicht), 2);
}

// A `lieferant` of 0 means all suppliers.
Liste preisverlauf(db::Database& db, qint64 artikel, qint64 lieferant) {
    namespace A = F::adresse;
    namespace E = F::mengeneinheit;
    const QString no = db.falseLiteral();
    // Both prices are read: `bdt_npreis2` is the one shown with its unit from `bdt_neinid`, while
    // `bdt_npreis` only feeds the price per kilogram. The left joins keep positions without a
    // supplier or unit.
    QString sql = db::sqlText(u"SELECT s.{}, a.{}, s.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, e.{}, b.{}, b.{}, b.{} "
                              u"FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} e ON e.{} = b.{} AND e.\"row_deleted\" = %1 "
                              u"WHERE b.{} = ? AND b.\"row_deleted\" = %1",
                              S::bes_nextid, A::adr_cmatch, S::bes_dbdate, B::bdt_dldate2, B::bdt_nhoch, B::bdt_nbreit,
                              B::bdt_ndick, B::bdt_cabmess, B::bdt_npreis2, E::ein_cbez, B::bdt_ngew, B::bdt_npreis, B::bdt_nid,
                              B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, A::kTable, A::adr_nid, S::bes_nadrid, E::kTable,
                              E::ein_nid, B::bdt_neinid, B::bdt_nartid)
                      .arg(no);
    QVariantList params{artikel};
    if (lieferant != 0) {
        // Appended behind the article's condition, so the supplier id has to be the second bound
        // value.
        sql += db::sqlText(u" AND s.{} = ?", S::bes_nadrid);
        params << lieferant;
    }
    Liste liste;
    liste.titel = {QStringLiteral("Nr"),     QStringLiteral("Lieferant"),   QStringLiteral("Bestelldatum"),
                   QStringLiteral("Liefertermin"), QStringLiteral("Länge"), QStringLiteral("breite"),
                   QStringLiteral("stärke"), QStringLiteral("Abmessungen"), QStringLiteral("Preis"),
                   QStringLiteral("Preiseinheit"), QStringLiteral("gewicht"), QStringLiteral("Preis per Kg")};
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            const Decimal gewicht = dezimal(row.value(B::bdt_ngew));
            // Twelve cells in the order of `titel`. The sort below picks delivery date and order
            // date by the indexes 3 and 2, so a column inserted before them means changing those
            // numbers too.
            liste.zeilen.push_back({row.text(S::bes_nextid).trimmed(), row.text(A::adr_cmatch).trimmed(),
                                    row.value(S::bes_dbdate).toDate(), row.value(B::bdt_dldate2).toDate(),
                                    dezimal(row.value(B::bdt_nhoch)), dezimal(row.value(B::bdt_nbreit)), dezimal(row.value(B::bdt_ndick)),
                                    row.text(B::bdt_cabmess).trimmed(), dezimal(row.value(B::bdt_npreis2)), row.text(E::ein_cbez).trimmed(),
                                    gewicht, preisProKg(dezimal(row.value(B::bdt_npreis)), gewicht)});
            liste.positionen.push_back(row.id(B::bdt_nid));
        }
        return 0;
    });
    // Sorted here, not by the engine: both engines then place empty dates alike (last); equal
    // dates keep the positions' order.
    umstellen(liste, neuesteZuerst(liste, 3, 2, true));
    return liste;
}

// A deleted or unknown article gives an empty text, whereas `vergleichStarten` also names deleted
// ones.
QString artikelKurzname(db::Database& db, qint64 artikel) {
    namespace art = F::artikel;
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", art::art_ckbez, art::kTable, art::art_nid)
                            .arg(db.falseLiteral());
    return db.scalar(sql, {artikel}).toString().trimmed();
}

}  // namespace mivo::articles::prices
