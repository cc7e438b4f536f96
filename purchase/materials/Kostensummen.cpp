/*
 * Sorts line costs into wages, material and outside work, then puts a percentage surcharge on the
 * last two. Wages stay out of both the subtotal and materialkosten.
 */
#include "purchase/materials/Kostensummen.h"

#include "articles/Rechnen.h"

namespace mivo::purchase::materials {

using namespace articles::rechnen;

Kostensummen kostensummen(const std::vector<KostenZeile>& zeilen, const db::Decimal& aufschlagProzent) {
    Kostensummen s;
    for (const KostenZeile& z : zeilen) {
        // Tested first, so a line with price unit kind 5 counts as wages even when its cost kind
        // is 3.
        if (z.einTyp == 5 || z.grpArt == 1)
            s.lohn = articles::rechnen::add(s.lohn, z.gesamt);
        else if (z.grpArt == 0 || z.grpArt == 2 || (z.grpArt >= 4 && z.grpArt <= 7))
            s.material = articles::rechnen::add(s.material, z.gesamt);
        else if (z.grpArt == 3)
            s.fremd = articles::rechnen::add(s.fremd, z.gesamt);
    }
    s.zwischensumme = articles::rechnen::add(s.material, s.fremd);
    // With 4 percent on a subtotal of 100.30 this gives 4.012, rounded to 4.01, and materialkosten
    // becomes 104.31.
    s.aufschlag = articles::rechnen::runden(div(articles::rechnen::mul(aufschlagProzent, s.zwischensumme), articles::rechnen::zahl(100)), 2);
    s.materialkosten = articles::rechnen::add(s.zwischensumme, s.aufschlag);
    return s;
}

}  // namespace mivo::purchase::materials
