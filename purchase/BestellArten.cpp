#include "purchase/BestellArten.h"

#include "schema/Fields.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace mivo::purchase {

namespace {

namespace T = mivo::fields::texte;

constexpr std::array<BestellArt, 9> kArten{{
    {0, 12, "Bestellung", T::txt_lbes, "bestellungen_4"},
    {1, 19, "Preisanfrage", T::txt_lpa, "preisanfragen_1"},
    {2, 2012, "Rücksendung", T::txt_lrs, "rucksendungen"},
    {3, 3012, "Werkvertrag", nullptr, nullptr},
    {4, 4012, "Lageranforderung", nullptr, nullptr},
    {5, 5012, "Abrufbestellung", nullptr, nullptr},
    {6, 1214, "Beistell-Lieferschein", T::txt_lbsl, nullptr},
    {10, 112, "Materialanforderung", nullptr, nullptr},
    {11, 119, "Materialanfrage", nullptr, nullptr},
}};

bool in(int nstatus, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), nstatus) != kinds.end();
}

}  // namespace

const BestellArt& bestellArt(int nstatus) {
    for (const BestellArt& a : kArten)
        if (a.nstatus == nstatus)
            return a;
    return kArten.front();
}

int statusVonTyp(int typ) {
    for (const BestellArt& a : kArten)
        if (a.typ == typ)
            return a.nstatus;
    return 0;
}

int typVonStatus(int nstatus) { return bestellArt(nstatus).typ; }

bool istBestellTyp(int typ) {
    return std::any_of(kArten.begin(), kArten.end(), [typ](const BestellArt& a) { return a.typ == typ; });
}

bool lagerAusgabeBeiDruck(int nstatus) { return nstatus == 2; }
bool lieferterminWarnung(int nstatus) { return in(nstatus, {0, 10}); }
bool kontoPflichtGilt(int nstatus) { return nstatus != 6; }
bool mangelFrage(int nstatus) { return nstatus == 0; }
bool freigabeFrage(int nstatus) { return nstatus == 0; }
bool bestellstandPruefen(int nstatus) { return in(nstatus, {0, 1}); }
bool zaehltFuerErstbewertung(int nstatus) { return nstatus == 0; }
bool journalBegruendung(int nstatus) { return nstatus == 0; }
bool familienliste(int nstatus) { return in(nstatus, {1, 5, 10, 11}); }
bool rechnungsseite(int nstatus) { return !in(nstatus, {1, 4, 5, 6, 10, 11}); }

}  // namespace mivo::purchase
