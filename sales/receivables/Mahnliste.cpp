/*
 * Reads the invoices of a dunning run with one joined select per block of ids and turns each row
 * into a Laufzeile with signed gross amounts and a due date. The settings have to be read before
 * the list, because laufliste() takes from them which date counts and whether down-payments are
 * deducted. It passes the net amounts of each row through betraege() and collects the results in a
 * map by invoice id. A last pass over the ids restores the caller's order, which the selects,
 * having no ORDER BY, do not give.
 */
#include "sales/receivables/Mahnliste.h"

#include "frame/core/GlobalSettings.h"
#include "output/BelegtexteFormat.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>

namespace mivo::sales::mahnung {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace R = F::adresse;
namespace U = F::umsatzsteuer;
namespace W = F::waehrung;
namespace P = F::person;

using db::Decimal;

namespace {

QString text(const QVariant& v) { return v.toString().trimmed(); }

// Ids per statement: far below every engine's limit of bound values.
constexpr std::size_t kJeAbfrage = 500;

}  // namespace

// A switch is on only when its stored text is exactly "1" after trimming; a missing setting counts
// as "0", and any other text leaves it off as well.
Mahneinstellungen Mahneinstellungen::lesen() {
    Mahneinstellungen e;
    e.nachBuchungsdatum = frame::getglobsetting(QStringLiteral("mahnbuch"), QStringLiteral("0")).trimmed() == u"1";
    e.kumuliert = frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == u"1";
    e.elopath = frame::getglobsetting(QStringLiteral("elopath"), QString()).trimmed();
    return e;
}

// The sign is applied after the gross amount is formed, so a credit note gets the same figure as
// an equal invoice, only negative. With nwert 100, nabsrg 20, nrestwert 50 and a rate of 19, the
// sum is 80 × 1.19 = 95.20 and the open amount 59.50; as a credit note they are -95.20 and -59.50.
// When cumulative the sum is 119.00, while the open amount does not change.
Rechnungsbetraege betraege(int nstatus, const Decimal& nwert, const Decimal& nabsrg, const Decimal& nrestwert,
                           const Decimal& satz, bool kumuliert) {
    const Decimal s(nstatus == kGutschrift ? -1 : 1);
    Rechnungsbetraege b;
    b.summe = times(bruttoWert(kumuliert ? nwert : minus(nwert, nabsrg), satz), s);
    b.offen = times(bruttoWert(nrestwert, satz), s);
    return b;
}

std::vector<Laufzeile> laufliste(db::Database& database, const std::vector<qint64>& ids, const Mahneinstellungen& e,
                                 qint64 user) {
    const QString nein = database.falseLiteral();
    // The order of this select list is a contract with the reading loop below, which takes the
    // values by position. The joins are outer joins, so an invoice stays in the list when its
    // customer, VAT key, currency or handler is not found; only a deleted or vanished invoice
    // drops out.
    const QString kopf = db::sqlText(
        u"SELECT a.{}, a.{}, a.{}, d.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, u.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
        u" a.{}, a.{}, a.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, w.{}, p.{}, h.{}, h.{}, h.{}"
        u" FROM {} a LEFT JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1"
        u" LEFT JOIN {} u ON u.{} = a.{}"
        u" LEFT JOIN {} w ON w.{} = d.{} AND d.{} <> 0"
        u" LEFT JOIN {} p ON p.{} = CASE WHEN COALESCE(a.{}, 0) = 0 THEN ? ELSE a.{} END"
        u" LEFT JOIN {} h ON h.{} = p.{} AND p.{} <> 0 AND h.\"row_deleted\" = %1"
        u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (",
        A::auf_nid, A::auf_nadrid, A::auf_nmahn, R::adr_lmahn, A::auf_nwert, A::auf_nabsrg, A::auf_nrestwert,
        A::auf_nrestwert2, A::auf_deing, A::auf_dbudat, A::auf_nnetto, A::auf_nstatus, U::ums_nsatz, A::auf_cfaufnr,
        A::auf_cbetreff, A::auf_mans, A::auf_mrans, A::auf_dmahn, A::auf_nzahid, A::auf_ndach, A::auf_narnr, R::adr_cdeb,
        R::adr_ckred, R::adr_cmatch, R::adr_ckdnr, R::adr_ckdlief, R::adr_cfax, W::wae_ckbez, P::per_cname, R::adr_ctel1,
        R::adr_cfax, R::adr_cmail, A::kTable, R::kTable, R::adr_nid, A::auf_nadrid, U::kTable, U::ums_nid, A::auf_nust,
        W::kTable, W::wae_nid, R::adr_nwaeid, R::adr_nwaeid, P::kTable, P::per_nid, A::auf_nbearb, A::auf_nbearb, R::kTable,
        R::adr_nid, P::per_nadrid, P::per_nadrid, A::auf_nid).arg(nein);
    std::map<qint64, Laufzeile> gelesen;
    // With 1200 ids the blocks hold 500, 500 and 200; with no ids no statement runs and the list
    // is empty.
    for (std::size_t von = 0; von < ids.size(); von += kJeAbfrage) {
        const std::size_t bis = std::min(ids.size(), von + kJeAbfrage);
        // The user comes first because its placeholder stands in the handler join, ahead of the IN
        // list; the ids follow in the order of their placeholders.
        QVariantList werte{user};
        for (std::size_t i = von; i < bis; ++i)
            werte << ids[i];
        const QString sql = kopf + db::placeholders(qsizetype(bis - von)) + QLatin1Char(')');
        database.read(sql, werte, [&](QSqlQuery& q) {
            while (q.next()) {
                Laufzeile z;
                // Each read moves on by one column, so a column added to or moved in the select
                // must be added or moved here at the same place, or every later field gets its
                // neighbour's value.
                int c = 0;
                z.aufId = q.value(c++).toLongLong();
                z.adrId = q.value(c++).toLongLong();
                z.stufe = q.value(c++).toInt();
                z.zulaessig = db::storedBool(q.value(c++));
                const Decimal nwert = db::storedDecimal(q.value(c++));
                const Decimal nabsrg = db::storedDecimal(q.value(c++));
                const Decimal nrestwert = db::storedDecimal(q.value(c++));
                z.offen2 = db::storedDecimal(q.value(c++));
                z.datum = output::gespeichertesDatum(q.value(c++));
                const QDate buchung = output::gespeichertesDatum(q.value(c++));
                const int netto = q.value(c++).toInt();
                const int nstatus = q.value(c++).toInt();
                z.satz = db::storedDecimal(q.value(c++));
                z.vorzeichen = nstatus == kGutschrift ? -1 : 1;
                const Rechnungsbetraege b = betraege(nstatus, nwert, nabsrg, nrestwert, z.satz, e.kumuliert);
                z.summe = b.summe;
                z.offen = b.offen;
                // The payment days are added to the chosen date: 1 March with 14 days falls due on
                // 15 March. When booking dates count and the invoice has none, the due date stays
                // empty; the invoice date does not step in.
                const QDate basis = e.nachBuchungsdatum ? buchung : z.datum;
                z.faellig = basis.isValid() ? basis.addDays(netto) : QDate();
                z.nummer = text(q.value(c++));
                z.betreff = text(q.value(c++));
                // These two are kept as stored, without the trimming the other texts get.
                z.mans = q.value(c++).toString();
                z.mrans = q.value(c++).toString();
                z.gemahnt = output::gespeichertesDatum(q.value(c++));
                z.zahId = q.value(c++).toLongLong();
                z.ndach = q.value(c++).toLongLong();
                z.narnr = q.value(c++).toInt();
                z.deb = text(q.value(c++));
                z.kred = text(q.value(c++));
                z.match = text(q.value(c++));
                z.kdnr = text(q.value(c++));
                z.kdlief = text(q.value(c++));
                z.fax = text(q.value(c++));
                z.waehrung = text(q.value(c++));
                z.bearbeiter = text(q.value(c++));
                z.bearbeiterTel = text(q.value(c++));
                z.bearbeiterFax = text(q.value(c++));
                z.bearbeiterMail = text(q.value(c++));
                // emplace keeps the first row of an id, so a join that matched twice would not
                // replace it.
                gelesen.emplace(z.aufId, std::move(z));
            }
        });
    }
    std::vector<Laufzeile> liste;
    liste.reserve(gelesen.size());
    for (qint64 id : ids)
        if (auto it = gelesen.find(id); it != gelesen.end()) {
            // The row is moved out and its map entry erased at once, so an id given twice yields
            // one row, at its first place: 7, 3, 7 gives 7, 3.
            liste.push_back(std::move(it->second));
            gelesen.erase(it);
        }
    return liste;
}

}  // namespace mivo::sales::mahnung
