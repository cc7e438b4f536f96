/*
 * Lists the purchase positions whose bdt_dldate2 lies in a period, each with a sales order number
 * and a bill-of-material position text. wareneingang settles the period and hands it to
 * wareneingangsliste, which fetches everything with one SELECT and then picks the number and text
 * per row in code. Nothing is written to the database.
 */
#include "purchase/receipt/Eingangsliste.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

namespace mivo::purchase::receipt {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace U = F::stueckliste;

namespace {
// The order number reached through the sales position, the position's own order and the
// document's order; and the first bill-of-material position naming the purchase position.
constexpr const char kNrUeberPosition[] = "nr_ueber_position";
// The three order joins select the same column, auf_cfaufnr, so each result needs its own alias to
// be read by name.
constexpr const char kNrPositionsauftrag[] = "nr_positionsauftrag";
constexpr const char kNrBelegauftrag[] = "nr_belegauftrag";
constexpr const char kErsteStueckposition[] = "erste_stueckposition";

// Gives exactly 30 characters: longer text is cut, shorter text padded with blanks, and an empty
// one becomes 30 blanks.
QString feld30(const QString& text) { return text.trimmed().left(30).leftJustified(30, u' '); }
}  // namespace

// Both bounds are inclusive, so von equal to bis lists a single day. The SELECT has no outer ORDER
// BY; callers must not rely on the row order.
std::vector<EingangslisteZeile> wareneingangsliste(db::Database& database, const QDate& von, const QDate& bis) {
    const QString no = database.falseLiteral();
    // The three order numbers and the two line texts in one read; the later rule wins in code.
    const QString sql =
        db::sqlText(u"SELECT b.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, b.{}, ap.{} AS {}, ad.{} AS {}, ab.{} AS {}, s1.{}, ", S::bes_nextid,
                    B::bdt_dldate2, B::bdt_nmenge2, B::bdt_mpos, B::bdt_nid, B::bdt_nstuid, B::bdt_nadtid, B::bdt_naufid, S::bes_naufid,
                    A::auf_cfaufnr, kNrUeberPosition, A::auf_cfaufnr, kNrPositionsauftrag, A::auf_cfaufnr, kNrBelegauftrag, U::stu_cpos) +
        db::sqlText(u"(SELECT s2.{} FROM {} s2 WHERE s2.{} = d.{} AND s2.\"row_deleted\" = %1 ORDER BY s2.{} LIMIT 1) AS {} FROM {} d ",
                    U::stu_cpos, U::kTable, U::stu_nbdtid, B::bdt_nid, U::stu_nid, kErsteStueckposition, B::kTable) +
        db::sqlText(u"JOIN {} b ON b.{} = d.{} LEFT JOIN {} p ON p.{} = d.{} AND d.{} > 0 AND p.\"row_deleted\" = %1 LEFT JOIN {} ap ON ap.{} = p.{} AND ap.\"row_deleted\" = %1 ", S::kTable, S::bes_nid,
                    B::bdt_nbesid, P::kTable, P::adt_nid, B::bdt_nadtid, B::bdt_nadtid, A::kTable, A::auf_nid, P::adt_naufid) +
        db::sqlText(u"LEFT JOIN {} ad ON ad.{} = d.{} AND d.{} > 0 AND ad.\"row_deleted\" = %1 LEFT JOIN {} ab ON ab.{} = b.{} AND b.{} > 0 AND ab.\"row_deleted\" = %1 ", A::kTable, A::auf_nid,
                    B::bdt_naufid, B::bdt_naufid, A::kTable, A::auf_nid, S::bes_naufid, S::bes_naufid) +
        db::sqlText(u"LEFT JOIN {} s1 ON s1.{} = d.{} AND d.{} > 0 WHERE d.{} >= ? AND d.{} <= ? AND d.\"row_deleted\" = %1", U::kTable,
                    U::stu_nid, B::bdt_nstuid, B::bdt_nstuid, B::bdt_dldate2, B::bdt_dldate2);
    // arg() replaces every %1 at once, so one literal serves all the row_deleted tests; the dates
    // are bound to the two placeholders in the order von, bis.
    QSqlQuery q = database.exec(sql.arg(no), {von, bis});
    const db::Row row(q);
    std::vector<EingangslisteZeile> out;
    while (q.next()) {
        EingangslisteZeile z;
        z.besNextid = row.id(S::bes_nextid);
        z.dldate2 = db::fromVariant(row.value(B::bdt_dldate2)).toDate();
        z.nmenge2 = stock::toDecimal(row.value(B::bdt_nmenge2));
        z.mpos = row.text(B::bdt_mpos);
        z.bdtid = row.id(B::bdt_nid);
        z.nstuid = row.id(B::bdt_nstuid);
        z.nadtid = row.id(B::bdt_nadtid);
        z.naufid = row.id(B::bdt_naufid);
        z.besNaufid = row.id(S::bes_naufid);
        QString nr;
        // There is no break on purpose of precedence: the last non-null number wins. With 100
        // through the sales position, 200 from the position's own order and null from the
        // document, nr ends as 200.
        for (const char* name : {kNrUeberPosition, kNrPositionsauftrag, kNrBelegauftrag})
            if (const QVariant v = row.value(name); !v.isNull())
                nr = v.toString();
        z.auftragnr = feld30(nr);
        // A positive nstuid decides for the linked entry's text, even if that is blank; otherwise
        // the undeleted entry with the lowest id that names this position supplies it.
        z.posnr = feld30(z.nstuid > 0 ? row.text(U::stu_cpos) : row.text(kErsteStueckposition));
        out.push_back(std::move(z));
    }
    return out;
}

std::vector<EingangslisteZeile> wareneingang(db::Database& database, const ZeitraumFrage& frage, const QDate& heute) {
    // Without a frage the period is yesterday to today, e.g. 9 to 10 March when heute is 10 March.
    QDate von = heute.addDays(-1), bis = heute;
    if (frage)
        frage(von, bis);
    return wareneingangsliste(database, von, bis);
}

}  // namespace mivo::purchase::receipt
