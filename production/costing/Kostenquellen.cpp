/*
 * Works out a document's target material and actual costs by asking the cost sources in a fixed
 * order and letting an Istbuch decide which of them survive. Each actual-cost source hands back an
 * optional Istbeitrag; neustart throws out the earlier ones, uebernehmen adds the new one, and
 * abschliessen writes the totals and kalkdetails at the end. The flags lager, bestellt, zeilen and
 * summen.limport tell later sources what is already counted.
 */
#include "production/costing/Kostenquellen.h"

#include "articles/Rechnen.h"
#include "production/costing/KostenquellenSchritte.h"

namespace mivo::production::costing {

using namespace articles::rechnen;

void zielUndIstkosten(db::DataSession& session, const Kalkulationsbasis& basis, nk::Summen& summen,
                      std::vector<nk::Kostenzeile>& kalkdetails, std::vector<nk::Kostenzeile>& kalkdetails2) {
    quellen::Kontext k(session, basis);
    kalkdetails.clear();
    kalkdetails2.clear();
    summen.limport = false;
    summen.nistmat2 = Decimal();
    summen.nistmatzu2 = Decimal();
    summen.nistmatohnemgk2 = Decimal();
    summen.nkosid = 0;
    summen.nistmat_lief = summen.nistmat_lief_elektro = summen.nistmat_lief_mech = Decimal();

    quellen::sollmaterial(k, summen);

    // Each source whose data count restarts the actual totals under its own condition; what it
    // discards leaves the list with its values.
    quellen::Istbuch buch;
    // Needs nsollmat from sollmaterial above. The preset falls away at the first neustart, so it
    // stands only when no source has data.
    if (k.schalter.aenderungen || k.schalter.sollAlsIst)
        buch.vorgabe(summen.nsollmat);
    bool lager = false, bestellt = false, zeilen = false;
    if (k.schalter.ablager)
        if (auto b = quellen::lagerbuchungen(k)) {
            buch.neustart();
            summen.nlager = Decimal();
            // Summed before the move below takes the lines out of b.
            for (const nk::Kostenzeile& z : b->zeilen)
                summen.nlager = add(summen.nlager, z.wert);
            buch.uebernehmen(std::move(*b));
            lager = true;
        }
    if (!basis.aufruf.limport2)
        if (auto b = quellen::buchhaltungsimport(k)) {
            summen.limport = true;
            buch.neustart();
            buch.uebernehmen(std::move(*b));
        }
    if (k.schalter.besbuchen && !summen.limport && !basis.aufruf.lnobestell)
        if (auto b = quellen::bestellungen(k, summen, kalkdetails2)) {
            // Purchase values add to stock values; without stock this drops the preset target
            // material.
            if (!lager)
                buch.neustart();
            buch.uebernehmen(std::move(*b));
            bestellt = true;
        }
    if (!summen.limport && !k.schalter.erbuchen) {
        if (auto b = quellen::kostenzeilen(k)) {
            if (!lager && !bestellt)
                buch.neustart();
            buch.uebernehmen(std::move(*b));
            zeilen = true;
        }
        // The whole invoices keep the stock and purchase values already counted.
        if (k.position() == 0)
            if (auto b = quellen::rechnungenOhneKostenzeilen(k)) {
                if (!zeilen && !lager && !bestellt)
                    buch.neustart();
                buch.uebernehmen(std::move(*b));
            }
    }
    if (k.schalter.erbuchen || summen.limport)
        if (auto b = quellen::manuelleIstwerte(k)) {
            // Manual values join an import, but replace the stock and purchase values counted
            // above.
            if (!summen.limport)
                buch.neustart();
            buch.uebernehmen(std::move(*b));
        }
    // Assigns the totals instead of adding to them, so steps that change summen must come after
    // it.
    buch.abschliessen(summen, kalkdetails);

    quellen::manuelleSollwerte(k, summen);
    quellen::laserMitMaterial(k, summen);
}

}  // namespace mivo::production::costing
