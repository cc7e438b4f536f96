/*
 * Finds the order that heads a document's family and sums the family's values by kind.
 * familienwerte first asks familienauftrag for that order, then lets suche_auftraege collect the
 * ids and reads them all in one select. Both functions select under the same cursor name, so
 * values needed later are copied out before the next select, and familienwerte closes the cursor
 * on both of its ways out.
 */
#include "sales/postcosting/Belegfamilie.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragsfamilie.h"
#include "schema/Fields.h"

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
namespace A = mivo::fields::auftrag;

namespace {
// The first four are compared with auf_nstatus, kAbschlagsrechnung with auf_nrgtyp.
constexpr int kAuftrag = 11, kRechnung = 13, kLieferschein = 14, kGutschrift = 51, kAbschlagsrechnung = 3;
QString n(const char* f) { return QString::fromUtf8(f); }
const QString kArbeit = QStringLiteral("curnkfamilie");

qint64 familienauftrag(db::DataSession& session, qint64 naufid) {
    db::Database& d = session.database();
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + d.falseLiteral();
    db::Cursor& c = session.select(kArbeit, db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::auf_nstatus, A::auf_cprojnr, A::kTable,
                                                        A::auf_nid) + live,
                                   {naufid});
    // An unknown id and a deleted row both end here and count as "no order".
    if (!c.first())
        return 0;
    if (c.value(n(A::auf_nstatus)).toInt() == kAuftrag)
        return naufid;
    const QString projekt = c.value(n(A::auf_cprojnr)).toString().trimmed();
    if (projekt.isEmpty())
        return 0;
    // Both sides are trimmed, so padding in the number column does not matter. If several orders
    // carry the number, the lowest auf_nid wins.
    db::Cursor& o = session.select(kArbeit,
                                   db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND TRIM({}) = ?", A::auf_nid, A::kTable, A::auf_nstatus,
                                               A::auf_cfaufnr) + live + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                   {kAuftrag, projekt});
    return o.first() ? o.value(n(A::auf_nid)).toInt() : 0;
}
}  // namespace

// Credit notes go in with their stored value: invoices of 1000 and credit notes of 100 give 900.
db::Decimal Familienwerte::sumRg() const { return sub(rechnungen, gutschriften); }

Familienwerte familienwerte(db::DataSession& session, qint64 naufid) {
    Familienwerte w;
    w.auftrag = familienauftrag(session, naufid);
    if (w.auftrag == 0) {
        session.close(kArbeit);
        return w;
    }
    const bool ohneAbschlaege = frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == u"1";
    const std::vector<qint64> familie = suche_auftraege(session.database(), w.auftrag);
    QVariantList ids;
    for (const qint64 id : familie)
        ids << id;
    db::Cursor& c = session.select(kArbeit,
                                   db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (", A::auf_nstatus, A::auf_lber, A::auf_nrgtyp,
                                               A::auf_nwertv, A::kTable, A::auf_nid) +
                                       db::placeholders(ids.size()) + QStringLiteral(") AND \"row_deleted\" = ") +
                                       session.database().falseLiteral(),
                                   ids);
    for (bool ok = c.first(); ok; ok = c.next()) {
        const int art = c.value(n(A::auf_nstatus)).toInt();
        const Decimal wert = c.value(n(A::auf_nwertv)).toDecimal();
        // With the setting at "1", a skipped down-payment invoice matches neither branch below, as
        // its kind is still 13. Invoices of 1000 and 200, the latter a down payment, then sum to
        // 1000 instead of 1200.
        if (art == kRechnung && !(ohneAbschlaege && c.value(n(A::auf_nrgtyp)).toInt() == kAbschlagsrechnung))
            w.rechnungen = add(w.rechnungen, wert);
        else if (art == kGutschrift)
            w.gutschriften = add(w.gutschriften, wert);
        else if (art == kLieferschein && !c.value(n(A::auf_lber)).toBool())
            w.offeneLieferscheine = add(w.offeneLieferscheine, wert);
    }
    session.close(kArbeit);
    return w;
}

}  // namespace mivo::sales::postcosting
