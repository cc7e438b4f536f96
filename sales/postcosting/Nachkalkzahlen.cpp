/*
 * Turns the routine's totals into the page's figures in one pass without side effects. The cost
 * kinds are rounded first, then summed into target and actual production costs; the revenue is
 * chosen next, and margin and surcharges follow from both. The order matters because a document
 * without a value takes its revenue from the target sum.
 */
#include "sales/postcosting/Nachkalkzahlen.h"

#include "articles/Rechnen.h"

namespace mivo::sales::postcosting {

using namespace articles::rechnen;

namespace {
Decimal r2(const Decimal& d) { return runden(d, 2); }
// Hours rounded to 2 places; in minutes mode that rounded value × 60.
Decimal zeit(const Decimal& stunden, bool minuten) {
    // Rounding comes before the factor: 1.333 hours become 1.33 and then 79.80 minutes, not 79.98.
    const Decimal h = r2(stunden);
    return minuten ? mul(h, zahl(60)) : h;
}
}  // namespace

Decimal deckungProzent(const Decimal& erloes, const Decimal& kosten) {
    if (kosten.isZero())
        return Decimal(0);
    return r2(mul(sub(div(erloes, kosten), zahl(1)), zahl(100)));
}

Zahlen zahlenBerechnen(const Zahlenaufruf& a) {
    const Summen& s = a.summen;
    Zahlen z;
    z.sollzeit = zeit(add(s.nsollzeit, s.nsollzeit2), a.minuten);
    z.solllohn = r2(add(s.nsolllohn, s.nsolllohn2));
    z.sollmat = r2(s.nsollmat);
    z.sollfremd = r2(s.nsollfremd);
    z.sollmasch = r2(s.nsollmasch);
    z.sollrueck = r2(s.nsollrueck);
    z.sollsonst = add(s.nsollsonst, a.ntk);

    z.istzeit = zeit(add(s.nistzeit, s.nistzeit2), a.minuten);
    z.istlohn = r2(add(s.nistlohn, s.nistlohn2));
    z.istmat = r2(s.nistmat);
    z.istmatlief = r2(s.nistmat_lief);
    z.istfremd = r2(s.nistfremd);
    z.istmasch = r2(s.nistmasch);
    z.istrueck = r2(s.nistrueck);
    z.istsonst = r2(s.nistsonst);
    z.istmatnet = r2(s.nistmat_netto);
    z.istfremdnet = r2(s.nistfremd_netto);
    z.istmaschnet = r2(s.nistmasch_netto);
    z.istruecknet = r2(s.nistrueck_netto);
    z.istsonstnet = r2(s.nistsonst_netto);

    z.erloes = a.ganzerBeleg ? a.nwert : a.positionswert;
    z.sumsoll = add(add(add(z.solllohn, z.sollmat), add(z.sollfremd, z.sollmasch)), add(z.sollrueck, z.sollsonst));
    // The document's value decides here, for a single position too.
    if (a.nwert.isZero()) {
        z.erloes = z.sumsoll;
        z.erloesAusSoll = true;
    }
    z.erloes2 = z.erloes;
    if (a.ganzerBeleg && !a.rechnungen.isZero()) {
        // With the switch on, only a completed document is measured by its invoices; with it off,
        // one without a value is as well. Example: value 0, not completed, invoices 800, sumRg
        // 750: erloes2 is 750 with the switch off and the target sum with it on.
        const bool nachRechnungen = a.aenderungenNachkalk2 ? a.erledigt : (a.erledigt || a.nwert.isZero());
        if (nachRechnungen)
            z.erloes2 = a.sumRg;
    }
    // "Material geliefert" is shown beside, never counted.
    z.sumist = add(add(add(z.istlohn, z.istmat), add(z.istfremd, z.istmasch)), add(z.istrueck, z.istsonst));
    z.rest = sub(z.erloes2, z.sumist);
    z.restproz = deckungProzent(z.erloes2, z.sumist);
    // The surcharge is a percentage of the costs: costs of 500 with nvkz 20 give 100.00 and a
    // total of 600.00.
    z.vkz1 = r2(div(mul(z.sumsoll, a.nvkz), zahl(100)));
    z.vkz2 = r2(div(mul(z.sumist, a.nvkz), zahl(100)));
    z.gesamt1 = add(z.sumsoll, z.vkz1);
    z.gesamt2 = add(z.sumist, z.vkz2);
    return z;
}

}  // namespace mivo::sales::postcosting
