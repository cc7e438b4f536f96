/*
 * Works out which dimension fields of a line may be edited in three stages, where a later stage
 * overwrites what an earlier one set.
 */
#include "articles/bom/Abmessungsfreigabe.h"

#include "articles/MaterialForm.h"

namespace mivo::articles::bom {

namespace {
constexpr int kLaufmeter = 1, kQuadratmeter = 2, kStueck = 4;

void nachArtikel(Freigabe& f, const FreigabeEingabe& e) {
    f.laenge = e.lhoch;
    f.breite = e.lbreit;
    f.tiefe = e.ltief;
    f.dicke = e.ldick;
    f.du = e.ldu;
    f.du2 = e.ldu2;
}
}  // namespace

Freigabe dimensionenFreigeben(const FreigabeEingabe& e) {
    Freigabe f;
    if (e.einheitArt && *e.einheitArt > 0) {
        const int k = *e.einheitArt;
        if (k == kQuadratmeter)
            f.laenge = f.breite = true;
        else if (k != kLaufmeter && k != kStueck)
            f.laenge = f.breite = f.tiefe = true;
    }
    // The weight flag alone is enough to get here, and nachArtikel then clears all six dimensions.
    if (e.komponente && (e.lbreit || e.lhoch || e.ltief || e.ldu || e.ldick || e.lgew || e.ldu2))
        nachArtikel(f, e);
    if (e.komponente && e.lform) {
        f.materialform = true;
        // With no fixed form the chosen one decides; until one is chosen, only the length is open.
        if (e.nform == 0) {
            f.laenge = true;
            const MaterialForm* m = e.form;
            f.breite = m && m->lbreit;
            f.tiefe = m && m->ltief;
            f.dicke = m && m->ldick;
            f.du = m && m->ldu;
            f.du2 = m && m->ldu2;
        } else {
            nachArtikel(f, e);
        }
        f.gesperrteNullen = true;
    }
    return f;
}

}  // namespace mivo::articles::bom
