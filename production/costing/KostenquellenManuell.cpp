/*
 * Costs the manually entered rows and the cost centre for laser work. Actual rows become cost
 * lines and bookings in a contribution of their own, while target rows are summed per cost kind
 * and added straight to the totals. Both take their rows from materfLesen with units and prices
 * already defaulted; the laser step queries the table itself and sets its two totals only when it
 * finds rows.
 */
#include "production/costing/KostenquellenMaterf.h"
#include "production/costing/KostenquellenSchritte.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <map>

namespace mivo::production::costing::quellen {

namespace M = mivo::fields::materf;
namespace K = mivo::fields::kostst;
using namespace articles::rechnen;

std::optional<Istbeitrag> manuelleIstwerte(Kontext& k) {
    Istbeitrag beitrag;
    for (const Materfzeile& z : materfLesen(k, Zeilenart::istwerte)) {
        // Value and net value differ only in the price used. For quantity 3, a post-costing price
        // of 2.50 and a price of 2.00 give 7.50 and 6.00.
        const Decimal wert = runden(mul(z.menge, z.preisf), 2);
        const Decimal netto = runden(mul(z.menge, z.preis), 2);
        nk::Kostenzeile l;
        l.einheit = k.stamm.einheit(z.einheit2);
        l.einheit2 = k.stamm.einheit(z.einheit);
        l.vorgang = QStringLiteral("manuell");
        // The line shows one lump sum, so its quantity is 1; the real quantity goes into the
        // booking below.
        l.menge = Decimal(1);
        l.wert = wert;
        l.gruppe = k.stamm.kostenart(z.grpid).name;
        l.art = 3;
        beitrag.zeilen.push_back(std::move(l));
        beitrag.buchen(k.stamm.kostenart(z.grpid).art, wert, netto, z.menge, z.elektroteil ? Teil::elektro : Teil::mech);
    }
    if (beitrag.zeilen.empty())
        return std::nullopt;
    return beitrag;
}

// Adds to what the totals already hold. It must run after sollmaterial, which sets the same totals
// afresh and would wipe these values.
void manuelleSollwerte(Kontext& k, nk::Summen& s) {
    std::map<qint64, std::pair<Decimal, Decimal>> proKostenart;  // hours, value
    for (const Materfzeile& z : materfLesen(k, Zeilenart::sollwerte)) {
        auto& [stunden, wert] = proKostenart[z.grpid];
        stunden = add(stunden, z.menge);
        // Each row is rounded before it is added, so two rows of 1.004 give 2.00 and not 2.01.
        wert = add(wert, runden(mul(z.menge, z.preisf), 2));
    }
    for (const auto& [grpid, sw] : proKostenart) {
        const auto& [stunden, wert] = sw;
        // Several groups can share a kind, so each case adds instead of assigning. Quantities
        // count as hours for kind 1 only; for the others that sum is dropped.
        switch (k.stamm.kostenart(grpid).art) {
        case 1:
            s.nsolllohn2 = add(s.nsolllohn2, wert);
            s.nsollzeit2 = add(s.nsollzeit2, stunden);
            break;
        case 2: s.nsollmat = add(s.nsollmat, wert); break;
        case 3: s.nsollfremd = add(s.nsollfremd, wert); break;
        case 4: s.nsollmasch = add(s.nsollmasch, wert); break;
        case 5: s.nsollrueck = add(s.nsollrueck, wert); break;
        default: s.nsollsonst = add(s.nsollsonst, wert); break;
        }
    }
}

void laserMitMaterial(Kontext& k, nk::Summen& s) {
    // If several cost centres bear this name, the one with the lowest id is taken.
    const auto stelle = k.db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", K::kos_nid, K::kTable,
                                                  K::kos_cbez, K::kos_nid)
                                          .arg(k.live()),
                                      {QStringLiteral("Laser mit Material")});
    if (!stelle)
        return;
    const qint64 kosid = stelle->value(0).toLongLong();
    QSqlQuery q = k.db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", M::maf_nmenge, M::maf_npreisf,
                                        M::kTable, M::maf_nkosid, M::maf_naufid)
                                .arg(k.live()),
                            {kosid, k.basis.aufruf.nid});
    // Tells rows that sum to zero from no rows at all: in the first case both totals are set, in
    // the second they keep their earlier contents.
    bool gefunden = false;
    Decimal summe;
    while (q.next()) {
        gefunden = true;
        summe = add(summe, runden(mul(dez(q, 0), dez(q, 1)), 2));
    }
    if (!gefunden)
        return;
    s.nkosid = kosid;
    s.nistmat2 = summe;
}

}  // namespace mivo::production::costing::quellen
