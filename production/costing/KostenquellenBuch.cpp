/*
 * Sorts the values of cost lines into totals by kind and adds up the contributions that survive. A
 * source fills an Istbeitrag through buchen and hands it to Istbuch, which keeps contributions
 * apart until abschliessen, so neustart can drop them whole, lines and values together.
 */
#include "production/costing/KostenquellenBuch.h"

#include "articles/Rechnen.h"

namespace mivo::production::costing::quellen {

using namespace articles::rechnen;

namespace {
void dazu(Decimal& summe, const Decimal& wert) { summe = add(summe, wert); }
}  // namespace

// The part matters for kind 2 alone. It is rounded per call while the total is not: two electrical
// values of 1.004 give mat 2.008 but matElektro 2.00.
void Istbeitrag::buchen(int art, const Decimal& wert, const std::optional<Decimal>& netto, const Decimal& stunden, Teil teil) {
    const auto mitNetto = [&](Decimal& ist, Decimal& netz) {
        dazu(ist, wert);
        if (netto)
            dazu(netz, *netto);
    };
    switch (art) {
    case 1:
        dazu(lohn2, wert);
        // Kind 1 is the one case that uses stunden; other kinds ignore it.
        dazu(zeit2, stunden);
        break;
    case 2:
        mitNetto(mat, matNetto);
        if (teil == Teil::elektro)
            dazu(matElektro, runden(wert, 2));
        else if (teil == Teil::mech)
            dazu(matMech, runden(wert, 2));
        break;
    case 3:
        mitNetto(fremd, fremdNetto);
        break;
    case 4:
        mitNetto(masch, maschNetto);
        break;
    case 5:
        mitNetto(rueck, rueckNetto);
        break;
    default:
        mitNetto(sonst, sonstNetto);
        break;
    }
}

void Istbuch::neustart() {
    beitraege_.clear();
    vorgabe_ = Decimal();
    neuGestartet_ = true;
}

void Istbuch::uebernehmen(Istbeitrag beitrag) { beitraege_.push_back(std::move(beitrag)); }

// Totals without a contribution become zero. Lines are appended in the order the sources came in,
// so the caller clears kalkdetails beforehand.
void Istbuch::abschliessen(nk::Summen& s, std::vector<nk::Kostenzeile>& kalkdetails) const {
    Istbeitrag g;
    // The preset reaches the material total alone, not the net total, the split or the lines.
    g.mat = vorgabe_;
    for (const Istbeitrag& b : beitraege_) {
        // The first pair spells out its type, from which the braced pairs after it take theirs.
        for (auto [ziel, wert] : {std::pair{&g.mat, &b.mat}, {&g.fremd, &b.fremd}, {&g.lohn2, &b.lohn2}, {&g.rueck, &b.rueck},
                                  {&g.masch, &b.masch}, {&g.sonst, &b.sonst}, {&g.zeit2, &b.zeit2}, {&g.matNetto, &b.matNetto},
                                  {&g.fremdNetto, &b.fremdNetto}, {&g.rueckNetto, &b.rueckNetto}, {&g.maschNetto, &b.maschNetto},
                                  {&g.sonstNetto, &b.sonstNetto}, {&g.matElektro, &b.matElektro}, {&g.matMech, &b.matMech}})
            dazu(*ziel, *wert);
        kalkdetails.insert(kalkdetails.end(), b.zeilen.begin(), b.zeilen.end());
    }
    s.nistmat = g.mat;
    s.nistfremd = g.fremd;
    s.nistlohn2 = g.lohn2;
    s.nistrueck = g.rueck;
    s.nistmasch = g.masch;
    s.nistsonst = g.sonst;
    s.nistzeit2 = g.zeit2;
    s.nistmat_netto = g.matNetto;
    s.nistfremd_netto = g.fremdNetto;
    s.nistrueck_netto = g.rueckNetto;
    s.nistmasch_netto = g.maschNetto;
    s.nistsonst_netto = g.sonstNetto;
    s.nistmat_elektro = g.matElektro;
    s.nistmat_mech = g.matMech;
}

}  // namespace mivo::production::costing::quellen
