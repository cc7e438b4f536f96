/*
 * Reads what a purchase order chooser displays: a list of orders, that list narrowed by supplier
 * name in memory, and the positions of one order. The list query starts from a fixed base and
 * gains conditions according to the arguments, its bound values being appended in the order of
 * their question marks. The order key in a row is what the position query takes. Rows marked
 * deleted are left out throughout, and nothing here writes.
 */
#include "purchase/materials/Bestellwahl.h"

#include "purchase/materials/Materfzeilen.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantList>

namespace mivo::purchase::materials {

namespace S = mivo::fields::bestell;
namespace B = mivo::fields::bestelldetails;
namespace V = mivo::fields::auftragbestell;
namespace P = mivo::fields::auftragdetail;
namespace AD = mivo::fields::adresse;

// Cuts at whichever of CR or LF comes first, so "Rohr\r\nverzinkt" gives "Rohr". A text that
// begins with a line break gives an empty string, as later lines are not searched for content.
QString ersteZeile(const QString& text) {
    const qsizetype ende = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (ende < 0 ? text : text.left(ende)).trimmed();
}

std::vector<BestellWahlZeile> uebbestellListe(db::Database& db, qint64 naufid, bool nurOffene, qint64 lieferant) {
    const QString nein = db.falseLiteral();
    // The deleted test on the supplier belongs in the join condition: in WHERE it would drop
    // orders whose supplier is missing or deleted, which now stay with an empty name. One arg()
    // call fills every %1 of the text.
    QString sql = db::sqlText(u"SELECT s.{}, s.{}, s.{}, a.{}, s.{}, s.{}, s.{}, s.{}, s.{} FROM {} s "
                              u"LEFT JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1 "
                              u"WHERE s.\"row_deleted\" = %1 AND s.{} = 0",
                              S::bes_nid, S::bes_nextid, S::bes_caufnr, AD::adr_cmatch, S::bes_dbdate, S::bes_dldate,
                              S::bes_lbestellt, S::bes_lerledigt, S::bes_nadrid, S::kTable, AD::kTable, AD::adr_nid,
                              S::bes_nadrid, S::bes_nstatus)
                      .arg(nein);
    QVariantList params;
    // The outer parentheses keep the three alternatives together against the AND conditions before
    // and after. IN subqueries rather than joins keep an order single even when several of its
    // positions or links match.
    if (naufid != 0) {
        // Through a position serving one of the document's positions, a purchase link of the
        // document, or the document named on the order itself.
        sql += db::sqlText(u" AND (s.{} = ? OR s.{} IN (SELECT b.{} FROM {} b JOIN {} p ON p.{} = b.{} "
                           u"WHERE p.{} = ? AND b.\"row_deleted\" = %1 AND p.\"row_deleted\" = %1) "
                           u"OR s.{} IN (SELECT v.{} FROM {} v WHERE v.{} = ? AND v.\"row_deleted\" = %1))",
                           S::bes_naufid, S::bes_nid, B::bdt_nbesid, B::kTable, P::kTable, P::adt_nid, B::bdt_nadtid,
                           P::adt_naufid, S::bes_nid, V::aub_nbesid, V::kTable, V::aub_naufid)
                   .arg(nein);
        // One value for each of the three question marks above; the supplier's value has to follow
        // them.
        params << naufid << naufid << naufid;
    }
    if (nurOffene)
        sql += db::sqlText(u" AND s.{} = %1", S::bes_lueber).arg(nein);
    if (lieferant != 0) {
        sql += db::sqlText(u" AND s.{} = ?", S::bes_nadrid);
        params << lieferant;
    }
    sql += db::sqlText(u" ORDER BY s.{}", S::bes_nid);
    std::vector<BestellWahlZeile> zeilen;
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            BestellWahlZeile z;
            z.besid = row.id(S::bes_nid);
            z.bestellnr = row.text(S::bes_nextid).trimmed();
            z.projekt = row.text(S::bes_caufnr).trimmed();
            z.lieferant = row.text(AD::adr_cmatch).trimmed();
            z.datum = row.value(S::bes_dbdate).toDate();
            z.lieferdatum = row.value(S::bes_dldate).toDate();
            // A date in year 1 or earlier counts as empty and becomes an invalid QDate, so that
            // ueberfaellig() does not report such an order as overdue.
            if (z.datum.year() <= 1)
                z.datum = {};
            if (z.lieferdatum.year() <= 1)
                z.lieferdatum = {};
            z.bestellt = row.value(S::bes_lbestellt).toBool();
            z.erledigt = row.value(S::bes_lerledigt).toBool();
            z.lieferantId = row.id(S::bes_nadrid);
            zeilen.push_back(z);
        }
        return 0;
    });
    return zeilen;
}

// Works on rows already loaded, without another query, and keeps their order.
std::vector<BestellWahlZeile> nachLieferant(const std::vector<BestellWahlZeile>& zeilen, const QString& text) {
    if (text.isEmpty())
        return zeilen;
    std::vector<BestellWahlZeile> treffer;
    for (const BestellWahlZeile& z : zeilen)
        if (z.lieferant.contains(text, Qt::CaseInsensitive))
            treffer.push_back(z);
    return treffer;
}

std::vector<BestellPosZeile> bestellpositionen(db::Database& db, qint64 besid) {
    std::vector<BestellPosZeile> zeilen;
    // The key as second sort column gives positions with the same number a stable order.
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                        B::bdt_nid, B::bdt_npos, B::bdt_nmenge, B::bdt_nmenge2, B::bdt_nueber, B::bdt_mpos, B::kTable,
                        B::bdt_nbesid, B::bdt_npos, B::bdt_nid)
                .arg(db.falseLiteral()),
            {besid}, [&](QSqlQuery& q) {
                const db::Row row(q);
                // The values fill BestellPosZeile by place, so their order must follow its fields:
                // bdt_nmenge2 lands in geliefert, bdt_nueber in uebernommen. The text is reduced
                // to its first line before the cut to 100 characters.
                while (q.next())
                    zeilen.push_back({row.id(B::bdt_nid), row.text(B::bdt_npos).trimmed(), dezimal(row.value(B::bdt_nmenge)),
                                      dezimal(row.value(B::bdt_nmenge2)), dezimal(row.value(B::bdt_nueber)),
                                      ersteZeile(row.text(B::bdt_mpos)).left(100)});
                return 0;
            });
    return zeilen;
}

}  // namespace mivo::purchase::materials
