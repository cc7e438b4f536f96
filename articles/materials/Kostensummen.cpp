/*
 * Sorts cost lines into labour, material and outside cost and puts the surcharge on the last two;
 * labour stays out of the subtotal.
 */
#include "articles/materials/Kostensummen.h"

#include "articles/Rechnen.h"

namespace mivo::articles::materials {

using namespace rechnen;

Kostensummen kostensummen(const std::vector<KostenZeile>& zeilen, const db::Decimal& aufschlagProzent) {
    Kostensummen s;
    for (const KostenZeile& z : zeilen) {
        // einTyp 5 wins over the group: with grpArt 3 it still counts as labour. Groups outside 0
        // to 7 otherwise add nothing.
        if (z.einTyp == 5 || z.grpArt == 1)
            s.lohn = add(s.lohn, z.gesamt);
        else if (z.grpArt == 0 || z.grpArt == 2 || (z.grpArt >= 4 && z.grpArt <= 7))
            s.material = add(s.material, z.gesamt);
        else if (z.grpArt == 3)
            s.fremd = add(s.fremd, z.gesamt);
    }
    s.zwischensumme = add(s.material, s.fremd);
    s.aufschlag = runden(div(mul(aufschlagProzent, s.zwischensumme), zahl(100)), 2);
    s.materialkosten = add(s.zwischensumme, s.aufschlag);
    return s;
}

}  // namespace mivo::articles::materials
