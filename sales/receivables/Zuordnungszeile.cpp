#include "sales/receivables/Zuordnungszeile.h"

#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

namespace F = mivo::fields;

namespace mivo::sales {

db::Decimal Zuordnungszeile::offenBrutto() const { return minus(brutto, bereitsGezahlt); }

const char* zuordnungsSpalte(int index) {
    static const char* const namen[kZuordnungsSpalten] = {
        "zuordnen",     "Nr",          "Art",          "Datum",          "kunde",       "betreff",
        "Brutto",       "bereits_gezahlt", "gew_skonto", "fälliger_betrag", "Skonto1",   "Skonto1_bis",
        "Betrag_mit_skonto1", "Skonto2", "Skonto2_bis", "betrag_mit_skonto2", "fällig", "betragbrutto",
        "betragskonto", "abschlagszahlungen", F::umsatzsteuer::ums_nsatz, "sonstigerabzug", F::auftrag::auf_nid, F::auftrag::auf_lber,
        F::auftrag::auf_ndach,    F::auftrag::auf_nstatus, F::auftrag::auf_nrgtyp};
    return index >= 0 && index < kZuordnungsSpalten ? namen[index] : "";
}

}  // namespace mivo::sales
