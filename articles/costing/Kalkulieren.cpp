/*
 * Prices an article without storing anything: its lines are recomputed in a scratch cursor, their
 * material is summed, labour comes from zeitKalkulieren and the surcharges from kalkzuschlaege,
 * and the result is divided by the price unit. Amounts are rounded along the way, so changing the
 * order of the steps can change the cents.
 */
#include "articles/costing/Kalkulieren.h"

#include "articles/Rechnen.h"
#include "articles/bom/MatKalkulieren.h"
#include "articles/costing/Kalkzuschlaege.h"
#include "articles/costing/ZeitKalkulieren.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace S = F::stueckliste;
using namespace rechnen;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
Decimal dez(const db::Cursor& c, int row, const char* f) { return c.value(row, c.fieldIndex(n(f))).toDecimal(); }
}  // namespace

ZeilenMaterial zeilenMaterial(const Decimal& menge, const Decimal& preis, const Decimal& kalk4, const Decimal& kalk1,
                              const Decimal& bfaktor, const Decimal& beschichtung) {
    // The unit price is rounded before it is multiplied by the quantity. Price 10 with kalk4 = 10
    // gives 11.00; with kalk1 = 1.5 and quantity 2 the purchase value is 22.00 and the sales value
    // 2 × 16.50 = 33.00.
    const Decimal p = runden(mul(preis, add(zahl(1), div(kalk4, zahl(100)))), 2);
    return {mul(menge, p), mul(menge, runden(mul(p, kalk1), 2)), runden(mul(mul(bfaktor, beschichtung), menge), 2)};
}

Decimal kalkulieren(db::DataSession& session, const KalkulierenAufruf& aufruf) {
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    QSqlQuery a = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", F::artikel::art_nvpe,
                                      F::artikel::kTable, F::artikel::art_nid)
                              .arg(live),
                          {aufruf.artnid});
    if (!a.next())
        return Decimal();
    Decimal vpe = db::fromVariant(a.value(0)).toDecimal();
    if (vpe.isZero())
        vpe = zahl(1);

    const QString alias = QStringLiteral("kalkulieren_stueckliste");
    // The separate alias keeps the recomputation apart from a cursor on the same table under
    // another alias.
    db::Cursor& lines = session.openTable(n(S::kTable), alias, db::OpenSpec::byKey(n(S::stu_nartid), aufruf.artnid));
    lines.requery(db::OpenSpec::byKey(n(S::stu_nartid), aufruf.artnid));
    Decimal material, gewicht;
    int zeilen = 0;
    // The scratch cursor is closed on failure too, before the exception travels on, so its
    // recomputed lines do not stay in the session.
    try {
        if (lines.rowCount() > 0)
            bom::matKalkulieren(session, MatKalkAufruf{aufruf.artnid, 0, true, aufruf.masse, alias});
        for (int r = 0; r < lines.rowCount(); ++r) {
            // Only top-level lines count; one with `stu_nstuid2` above 0 adds neither material nor
            // weight, nor does it raise `zeilen`.
            if (!lines.isVisible(r) || lines.value(r, lines.fieldIndex(n(S::stu_nstuid2))).toInt() > 0)
                continue;
            ++zeilen;
            const ZeilenMaterial m = zeilenMaterial(dez(lines, r, S::stu_nmenge), dez(lines, r, S::stu_npreis),
                                                    dez(lines, r, S::stu_nkalk4), dez(lines, r, S::stu_nkalk1),
                                                    dez(lines, r, S::stu_nbfaktor), dez(lines, r, S::stu_nbeschichtung));
            material = add(material, add(m.vkpreis, m.beschichtung));
            const Decimal g2 = dez(lines, r, S::stu_ngew2);
            gewicht = add(gewicht, runden(mul(g2 > Decimal() ? g2 : dez(lines, r, S::stu_ngew), dez(lines, r, S::stu_nmenge)), 3));
        }
    } catch (...) {
        session.close(alias);
        throw;
    }
    session.close(alias);  // the recomputed lines are dropped: nothing is written

    ZeitKalkAufruf zeit;
    zeit.artnid = aufruf.artnid;
    zeit.masse = aufruf.masse;
    zeit.menge = aufruf.menge;
    const ZeitErgebnis lohn = zeitKalkulieren(session, zeit);
    // The totals are filled before the test for an empty article, so they are set even when the
    // price is 0; for an article that does not exist they stay untouched.
    if (aufruf.summen)
        *aufruf.summen = KalkSummen{lohn.sumZeitTe, lohn.sumZeitTr, lohn.tvf, lohn.thf, lohn.tef, gewicht, lohn.qm};
    if (zeilen == 0 && lohn.lohnzeit.empty())
        return Decimal();
    const Decimal herstell = runden(add(lohn.lohn, material), 2);
    // The surcharges apply to the whole cost and the price unit divides last: 100.00 raised to
    // 120.00 with a price unit of 10 gives 12.00.
    return runden(div(kalkzuschlaege(session, aufruf.artnid, herstell).betrag, vpe), 2);
}

}  // namespace mivo::articles::costing
